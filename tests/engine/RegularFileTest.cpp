// Files a program is told to read: regular ones of a bounded size only, each refusal
// told at once with its reason (a pipe nobody writes holds nothing up).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/RegularFile.h"
#include "support/TestFiles.h"

namespace {

TEST(RegularFile, OnlyRegularFilesWithinTheBoundAreRead)
{
    const std::string dir = testsupport::freshDir();
    testsupport::writeFile(dir + "/four.txt", "four");
    testsupport::writeFile(dir + "/empty.txt", "");
    ASSERT_EQ(0, ::mkfifo((dir + "/pipe").c_str(), 0600));
    std::filesystem::create_symlink(dir + "/four.txt", dir + "/link");
    struct Case {
        std::string path;
        std::size_t bound;
        std::string why;  // "" when read
        std::string text;
    };
    const Case cases[] = {
        {dir + "/four.txt", 4, "", "four"},
        {dir + "/four.txt", 3, "larger than 3 bytes", ""},
        {dir + "/empty.txt", 0, "", ""},
        {dir + "/link", 4, "", "four"},
        {dir + "/missing.txt", 4, "No such file or directory", ""},
        {dir, 4, "not a regular file", ""},
        {dir + "/pipe", 4, "not a regular file", ""},
        {"/dev/zero", 4, "not a regular file", ""},
    };
    for (const Case& c : cases) {
        std::string text = "left over";
        EXPECT_EQ(c.why, eng::readRegularFile(c.path, c.bound, text)) << c.path;
        EXPECT_EQ(c.text, text) << c.path;
        std::string why;
        const int fd = eng::openRegularFile(c.path, why);
        EXPECT_EQ(c.why.empty() || c.why.rfind("larger", 0) == 0, fd >= 0) << c.path << ": " << why;
        if (fd >= 0)
            ::close(fd);
    }
}

}  // namespace
