# Fails when an #include crosses the program's layers the wrong way:
#   - an engine folder includes Qt, platform/ or app/;
#   - platform/ includes app/;
#   - program code outside corrector/ includes corrector/ (the corrector is a
#     separate program; only its own tests and the tests that check files it
#     writes may use it).
# The shared include path would let such an include compile, so the rule is
# checked here instead.
#   cmake -DROOT=<source tree> -P check_layering.cmake
if(NOT ROOT)
  message(FATAL_ERROR "ROOT not given")
endif()

set(engine_folders crystal patterns kikuchi analysis imports file_formats crystal_tools)
set(program_folders ${engine_folders} platform app tools benchmarks)

set(faults "")

# Appends every include of the files below `folder` that matches `pattern`.
function(check_folder folder pattern why)
  file(GLOB_RECURSE files LIST_DIRECTORIES false
       "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp" "${ROOT}/${folder}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "${pattern}")
        file(RELATIVE_PATH rel "${ROOT}" "${f}")
        string(STRIP "${line}" line)
        list(APPEND faults "${rel}: ${line} (${why})")
      endif()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

set(qt_or_upper "#[ \t]*include[ \t]*(<Q|<qt|\"Q[A-Za-z]*\"|<?\"?(platform|app)/)")
foreach(folder ${engine_folders})
  check_folder(${folder} "${qt_or_upper}" "an engine uses no Qt, platform/ or app/")
endforeach()
check_folder(platform "#[ \t]*include[ \t]*[<\"]app/" "platform/ sits below the windows")
foreach(folder ${program_folders})
  check_folder(${folder} "#[ \t]*include[ \t]*[<\"]corrector/" "the corrector is a separate program")
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes across the layers:\n  ${text}")
endif()
message(STATUS "Layering holds")
