#pragma once
// Saving a file so that a failure never destroys the file it replaces: the
// text goes into a temporary file in the target's folder, which is flushed to
// the disk and then renamed over the target in one step.  A full disk, a
// folder that cannot be written or any other write fault leaves the target
// exactly as it was and removes the temporary file.  The file size limit
// refuses the save as a full disk does, rather than ending the program part
// way; a save ended otherwise (killed, a crash) leaves no temporary file
// where the file system can write a file without a name.  A write-protected
// file (read-only by its permissions, even for root) and a link that leads
// to no file are refused.

#include <string>
#include <string_view>

namespace qx {

// Makes `path` hold exactly `bytes`.  On failure raises LimitError naming the
// file and the cause and saying that the old file was kept (or that nothing
// was written, when there was none).
void replaceFile(const std::string& path, std::string_view bytes);

// The closing words of a failed save's message: what became of the target.
std::string keptFileNote(bool targetExisted);

}  // namespace qx
