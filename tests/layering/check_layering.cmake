# Fails when an #include crosses the program's layers the wrong way:
#   - an engine folder includes Qt, platform/ or app/;
#   - an engine folder includes an engine folder it may not use: every arrow
#     points down (crystal/ at the bottom uses no other folder; analysis/ may
#     use kikuchi/, imports/ may use crystal_tools/; see allowed_* below);
#   - platform/ or corrector/ includes app/;
#   - program code outside corrector/ includes corrector/ (the corrector is a
#     separate program; only its own tests and the tests that check files it
#     writes may use it).
# Every include is resolved as the compiler would find it ("../", "./" and a
# path next to the including file), so no spelling of a path slips through.
# The shared include path would let such an include compile, so the rule is
# checked here instead.
#   cmake -DROOT=<source tree> -P check_layering.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT not given")
endif()
cmake_path(SET root NORMALIZE "${ROOT}/")

set(engine_folders crystal crystal_tools imports file_formats patterns kikuchi analysis)
set(program_folders ${engine_folders} platform app corrector tools benchmarks)

# The engine folders each may use besides their own: the layer order of the
# README's folder table.
set(allowed_crystal "")
set(allowed_crystal_tools crystal)
set(allowed_imports crystal crystal_tools)
set(allowed_file_formats crystal)
set(allowed_patterns crystal)
set(allowed_kikuchi crystal)
set(allowed_analysis crystal kikuchi)

set(faults "")

# The top folder of the tree that an include names, "" for a file outside
# the tree or a system header.
function(included_folder file include out)
  get_filename_component(dir "${file}" DIRECTORY)
  cmake_path(SET beside NORMALIZE "${dir}/${include}")
  if(include MATCHES "^\\.\\.?/" OR EXISTS "${beside}")
    set(resolved "${beside}")
  else()
    cmake_path(SET resolved NORMALIZE "${root}${include}")
  endif()
  cmake_path(IS_PREFIX root "${resolved}" NORMALIZE inside)
  set(folder "")
  if(inside)
    file(RELATIVE_PATH rel "${root}" "${resolved}")
    string(REGEX MATCH "^[^/]+/" folder "${rel}")
    string(REGEX REPLACE "/$" "" folder "${folder}")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# Every include of the files below `folder`: `qt_refused` says whether Qt is
# refused there; an include of a folder of `refused` (a list of
# "folder|why") is a fault.
function(check_folder folder qt_refused refused)
  file(GLOB_RECURSE files LIST_DIRECTORIES false
       "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp" "${ROOT}/${folder}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
    file(RELATIVE_PATH rel "${root}" "${f}")
    foreach(line ${lines})
      string(STRIP "${line}" shown)
      if(qt_refused AND line MATCHES "#[ \t]*include[ \t]*(<Q|<qt|\"Q[A-Za-z]*\")")
        list(APPEND faults "${rel}: ${shown} (an engine uses no Qt, platform/ or app/)")
        continue()
      endif()
      if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      included_folder("${f}" "${CMAKE_MATCH_1}" target)
      foreach(r ${refused})
        string(REPLACE "|" ";" r "${r}")
        list(GET r 0 banned)
        list(GET r 1 why)
        if(target STREQUAL banned)
          list(APPEND faults "${rel}: ${shown} (${why})")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

foreach(folder ${engine_folders})
  set(refused "platform|an engine uses no Qt, platform/ or app/" "app|an engine uses no Qt, platform/ or app/"
              "corrector|the corrector is a separate program")
  if(allowed_${folder})
    list(TRANSFORM allowed_${folder} APPEND "/" OUTPUT_VARIABLE below)
    list(JOIN below ", " below)
    set(why "every arrow points down: ${folder}/ may use only ${below}")
  else()
    set(why "every arrow points down: ${folder}/ uses no other engine folder")
  endif()
  foreach(other ${engine_folders})
    if(NOT other STREQUAL folder AND NOT other IN_LIST allowed_${folder})
      list(APPEND refused "${other}|${why}")
    endif()
  endforeach()
  check_folder(${folder} TRUE "${refused}")
endforeach()
check_folder(platform FALSE "app|platform/ sits below the windows" "corrector|the corrector is a separate program")
check_folder(corrector FALSE "app|the corrector is a separate program")
foreach(folder app tools benchmarks)
  check_folder(${folder} FALSE "corrector|the corrector is a separate program")
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes across the layers:\n  ${text}")
endif()
message(STATUS "Layering holds")
