/*
 * Checks file reading and folder listing against real files in a temporary directory. Success must
 * replace the old contents of the output, and failure must empty it, so the tests pass in outputs
 * that already hold something.
 */
#include "engine/core/FileSource.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

using engine::FileSource;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exactly as given. The stream closes on return, so the file is
// complete before the test reads it.
void Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Larger than one read chunk, with every byte value (NULs and line ends included).
std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    // Within a block of 256 bytes the odd factor 131 gives each value once, and i / 256 shifts the
    // next block by one: byte 0 is 0, byte 256 is 1. Neighbouring blocks therefore differ.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 131 + i / 256) & 0xff);
    return bytes;
}

TEST(FileSourceTest, ReadsAFileWholeByteForByte) {
    TempDir dir("tankgame-files-");
    // An empty file is a successful read, not an error. The last size, 204807, is no multiple of
    // 64 KiB, so the read ends on a partial piece.
    for (size_t size : {size_t{0}, size_t{1}, size_t{64 * 1024}, size_t{200 * 1024 + 7}}) {
        SCOPED_TRACE(size);
        const fs::path file = dir.Root() / "data.bin";
        Write(file, Pattern(size));
        std::vector<uint8_t> got{1, 2, 3};
        std::string error;
        ASSERT_TRUE(FileSource::Read(file.string(), got, &error)) << error;
        EXPECT_EQ(got, Pattern(size));
        EXPECT_TRUE(FileSource::IsFile(file.string()));
    }
    std::string text;
    Write(dir.Root() / "t.json", {'{', '}', '\n'});
    ASSERT_TRUE(FileSource::ReadText((dir.Root() / "t.json").string(), text));
    EXPECT_EQ(text, "{}\n");
}

TEST(FileSourceTest, WhatCannotBeReadFailsWithAReasonAndLeavesNothing) {
    TempDir dir("tankgame-files-");
    const fs::path locked = dir.Root() / "locked.bin";
    Write(locked, {1, 2});
    // Comes after the write, since the file could not be opened for writing once its permissions
    // are gone.
    fs::permissions(locked, fs::perms::none);
    struct Case {
        std::string Path;
        bool SkipAsRoot;
    };
    const Case cases[] = {
        {(dir.Root() / "missing.bin").string(), false},
        {dir.Root().string(), false},  // a directory
        {"", false},
        {locked.string(), true},  // root reads it anyway
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        // File permissions do not stop root, so this case would succeed there.
        if (c.SkipAsRoot && geteuid() == 0) continue;
        std::vector<uint8_t> out{9};
        std::string error;
        EXPECT_FALSE(FileSource::Read(c.Path, out, &error));
        EXPECT_TRUE(out.empty());
        EXPECT_NE(error, "");
        std::string text = "old";
        EXPECT_FALSE(FileSource::ReadText(c.Path, text));
        EXPECT_EQ(text, "");
        EXPECT_FALSE(FileSource::IsFile(c.Path));
    }
}

TEST(FileSourceTest, AFolderListsItsFilesSortedAndNothingElse) {
    TempDir dir("tankgame-files-");
    for (const char* name : {"b.bytes", "a.bytes", "C.bytes"}) Write(dir.Root() / name, {1});
    fs::create_directories(dir.Root() / "sub");
    Write(dir.Root() / "sub" / "deeper.bytes", {1});
    // The order is by byte value, so the capital C comes before a and b; the files were created in
    // another order. The subfolder and the file inside it are left out.
    EXPECT_EQ(FileSource::ListFiles(dir.Root().string()), (std::vector<std::string>{"C.bytes", "a.bytes", "b.bytes"}));
    EXPECT_TRUE(FileSource::ListFiles((dir.Root() / "missing").string()).empty());
    EXPECT_TRUE(FileSource::ListFiles((dir.Root() / "a.bytes").string()).empty());
}

TEST(FileSourceTest, TheProgramDirectoryHoldsTheRunningProgram) {
    const std::string dir = FileSource::ProgramDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    // Compares the directories on disk rather than their spelling, so the trailing slash does not
    // matter.
    EXPECT_TRUE(fs::equivalent(fs::path(dir), fs::read_symlink("/proc/self/exe").parent_path()));
}

}  // namespace
