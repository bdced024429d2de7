/*
 * Gives the settings tests raw file access, errors as text, and a scratch folder for each test.
 * Path strings go through FileSystemPath on the way into the file system library and through
 * textOf on the way back, so the tests handle plain strings. SetUp stores the folder's path in
 * folder_ once it is created; path and makeFolder build on it, and TearDown walks and removes it.
 */
#include "test_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "settings.h"

namespace quovara::test {

namespace fs = std::filesystem;

namespace {

std::string textOf(const fs::path& path) {
#if defined(_WIN32)
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.native();
#endif
}

// Folder permissions; on Windows only the owner's write bit counts (the
// read-only attribute), which removing a tree needs cleared.
void makeWritable(const fs::path& path) {
    std::error_code ignored;
    fs::permissions(path,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    ignored);
}

}  // namespace

fs::path FileSystemPath(const std::string& path) {
#if defined(_WIN32)
    // The char8_t string makes the library read the bytes as UTF-8; a plain char string would be
    // read in the system's own encoding.
    return fs::path(std::u8string(path.begin(), path.end()));
#else
    return fs::path(path);
#endif
}

std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream file(FileSystemPath(path), std::ios::binary);
    if (!file) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream file(FileSystemPath(path), std::ios::binary | std::ios::trunc);
    ASSERT_TRUE(file) << path;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the check below.
    file.close();
    ASSERT_TRUE(file) << path;
}

Names NamesIn(const std::string& folder) {
    Names names;
    std::error_code error;
    // A folder that cannot be opened sets error and ends the loop at once; names gathered before a
    // later error are kept.
    for (fs::directory_iterator entry(FileSystemPath(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        names.push_back(textOf(entry->path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Handlers are tried in order, so Exception comes last and labels only what the three kinds above
// it let through. Exceptions of unrelated types reach the caller.
std::string Outcome(const std::function<void()>& action) {
    try {
        action();
        return "ok";
    } catch (const EFOpenError& e) {
        return "EFOpenError: " + e.message();
    } catch (const EFCreateError& e) {
        return "EFCreateError: " + e.message();
    } catch (const EWriteError& e) {
        return "EWriteError: " + e.message();
    } catch (const Exception& e) {
        return "Exception: " + e.message();
    }
}

void ScratchFolderTest::SetUp() {
    std::error_code error;
    const fs::path parent = fs::temp_directory_path(error);
    ASSERT_FALSE(error) << "no folder for temporary files: " << error.message();
    std::random_device random;
    for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
        const fs::path folder = parent / ("quovara_settings_tests-" + std::to_string(random()));
        // create_directory returns false for a folder that already exists, so another number is
        // tried and folder_ names only a folder made here.
        if (fs::create_directory(folder, error)) folder_ = textOf(folder);
    }
    ASSERT_FALSE(folder_.empty()) << "cannot make a scratch folder in " << textOf(parent);
#if !defined(_WIN32)
    const std::string probe = folder_;
    const std::string reach = RunInChild(RunAs::Unprivileged, [&] {
        std::error_code unreachable;
        return fs::is_directory(probe, unreachable) ? std::string("reachable")
                                                    : std::string("unreachable");
    });
    ASSERT_EQ(reach, "reachable") << "the unprivileged user cannot reach " << probe
                                  << "; point TMPDIR to a folder everyone may enter";
#endif
}

void ScratchFolderTest::TearDown() {
    // GoogleTest calls TearDown even when SetUp failed, so there may be no folder.
    if (folder_.empty()) return;
    // Folders made read-only would keep their content from being removed.
    const fs::path root = FileSystemPath(folder_);
    std::error_code error;
    makeWritable(root);
    for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end;
         entry.increment(error)) {
        // Each folder is opened up when visited, before the increment descends into it.
        // is_directory follows links, so links are left out lest the mode of a target elsewhere be
        // changed.
        if (entry->is_directory(error) && !entry->is_symlink(error)) makeWritable(entry->path());
#if defined(_WIN32)
        if (entry->is_regular_file(error)) makeWritable(entry->path());
#endif
    }
    fs::remove_all(root, error);
    EXPECT_FALSE(error) << "cannot remove " << folder_ << ": " << error.message();
}

std::string ScratchFolderTest::path(const std::string& name) const {
    if (name.empty()) return folder_;
    std::string relative = name;
    std::replace(relative.begin(), relative.end(), '/', kPathSeparator);
    return folder_ + kPathSeparator + relative;
}

std::string ScratchFolderTest::makeFolder(const std::string& name, unsigned mode) {
    const std::string folder = path(name);
    std::error_code error;
    fs::create_directories(FileSystemPath(folder), error);
    EXPECT_FALSE(error) << folder << ": " << error.message();
#if defined(_WIN32)
    (void)mode;
#else
    // Applies to the last folder of the path only, and unlike a mode given at creation it is not
    // cut by the umask.
    SetMode(folder, mode);
#endif
    return folder;
}

}  // namespace quovara::test
