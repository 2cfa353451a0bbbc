#pragma once
// Path and file helpers on '/'-separated texts. Failures of the file operations are logged as
// "Can't create local resource" followed by the system's message and reported as false; nothing throws
// except CombinePath with more ".." parts than it can remove (std::out_of_range).
//  - CombinePath: path1's parts, then path2's parts where ".." drops the last part and "." is skipped; joined
//    with one "/" between parts (a leading "/" of path1 stays, empty parts do not double the separator).
//  - CreatePath: creates every missing folder along the path ('\\' read as '/'); a last part with a file
//    extension is taken for a file name and not created.
//  - SaveDataToFile: the buffer becomes the whole file (created or replaced); true only when written.
//  - DeleteToFile: deletes the file when it exists, then makes sure its folders exist.
//  - GetDataToFile: the whole file into `buffer`; false when it does not exist or cannot be read.
#include <string>

#include "framework/utils/Bytes.hpp"

namespace ore {

class FileUtils {
public:
    static std::string CombinePath(std::string_view path1, std::string_view path2);
    static void CreatePath(std::string_view path);
    static bool SaveDataToFile(const std::string& path, const Bytes& buffer);
    static void DeleteToFile(const std::string& path);
    static bool GetDataToFile(const std::string& path, Bytes& buffer);
};

// The same helpers under their other name; both names do exactly the same.
using Pathtool = FileUtils;

}  // namespace ore
