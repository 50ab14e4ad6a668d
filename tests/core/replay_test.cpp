// SPDX-License-Identifier: MIT
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Runs the replay program as a child process and checks its printed lines and exit status.
// RunReplay hands the input over in a temporary file and collects all output, and Lines splits
// that output so that each recipe can be matched with one printed line.
struct ReplayRun {
    int ExitStatus = -1;
    std::string Output;  // standard output and standard error together
};

ReplayRun RunReplay(const std::string& input) {
    // A writable array, because mkstemp replaces the X characters in place with the unique name
    // that is used below.
    char inputPath[] = "/tmp/kestrix-replay-input-XXXXXX";
    const int fd = mkstemp(inputPath);
    EXPECT_GE(fd, 0);
    std::FILE* file = fdopen(fd, "wb");
    std::fwrite(input.data(), 1, input.size(), file);
    // Closing flushes the buffered input and also closes fd; it must come before the child starts,
    // or the child could read a partial file.
    std::fclose(file);

    const std::string command =
        std::string("'") + KESTRIX_REPLAY_PATH + "' < '" + inputPath + "' 2>&1";
    ReplayRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    char buffer[65536];
    std::size_t count = 0;
    // Reads until end of file before pclose, so a child with much output never stalls on a full
    // pipe.
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.Output.append(buffer, count);
    }
    const int status = pclose(pipe);
    // The exit code is only meaningful after a normal exit; any other end gives -1.
    run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::remove(inputPath);
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The recipe file holds each recipe followed by its expected line, marked with "> ".
TEST(Replay, RecipesPrintTheirExpectedLines) {
    std::ifstream cases(KESTRIX_REPLAY_CASES);
    ASSERT_TRUE(cases) << KESTRIX_REPLAY_CASES;
    std::vector<std::string> recipes;
    std::vector<std::string> expected;
    for (std::string line; std::getline(cases, line);) {
        if (line.starts_with("> ")) {
            // Each expectation must directly follow its own recipe: after the third recipe two
            // expectations are held, and 2 + 1 equals 3. A second "> " line in a row stops the
            // test here.
            ASSERT_EQ(expected.size() + 1, recipes.size())
                << "expectation without recipe: " << line;
            expected.push_back(line.substr(2));
        } else if (!line.empty() && !line.starts_with('#')) {
            recipes.push_back(line);
        }
    }
    // Catches a last recipe that has no expectation after it.
    ASSERT_EQ(recipes.size(), expected.size());

    std::string input;
    for (const std::string& recipe : recipes) {
        input += recipe + '\n';
    }
    const ReplayRun run = RunReplay(input);
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    const std::vector<std::string> actual = Lines(run.Output);
    // Must hold before the loop, which indexes both lists by recipe.
    ASSERT_EQ(actual.size(), recipes.size());
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        EXPECT_EQ(actual[i], expected[i]) << "recipe: " << recipes[i];
    }
}

// Of the four input lines two print: the one of three spaces runs as a recipe without keys and
// shows the starting state, and "5" shows 5.
TEST(Replay, SkipsEmptyAndCommentLinesButRunsBlankOnes) {
    const ReplayRun run = RunReplay("\n# a comment\n   \n5\n");
    ASSERT_EQ(run.ExitStatus, 0);
    const std::vector<std::string> lines = Lines(run.Output);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_TRUE(lines[0].starts_with("display=\"0\" | memory=\"0\" | out= | ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("display=\"5\" | memory=\"0\" | out=RCLICK,Immediate | "))
        << lines[1];
}

TEST(Replay, UnknownTokenEndsWithStatusTwoNamingLineAndToken) {
    for (const char* token : {"foo", "key:4", "key:zz", "key:4142", "clip:abc", "clip:0g", "CE"}) {
        const ReplayRun run = RunReplay(std::string("1 + 1 =\n# note\n2 ") + token + " 3\n");
        EXPECT_EQ(run.ExitStatus, 2) << token;
        EXPECT_NE(run.Output.find("line 3"), std::string::npos) << run.Output;
        EXPECT_NE(run.Output.find(token), std::string::npos) << run.Output;
    }
}

// Pasted text of any size goes through the display, the error message and the clipboard field.
TEST(Replay, CarriesMegabyteClipboardText) {
    const std::string text(1 << 20, 'z');
    std::string hex;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "7a" is the hexadecimal code of 'z', so the 1,048,576 characters become twice as many
        // digits.
        hex += "7a";
    }
    const ReplayRun run = RunReplay("clip:" + hex + " paste +\n");
    ASSERT_EQ(run.ExitStatus, 0);
    const std::string quoted = '"' + text + '"';
    EXPECT_TRUE(run.Output.starts_with("display=" + quoted));
    EXPECT_NE(run.Output.find("E:EConvertError:'" + text + "' is not a valid floating point value"),
              std::string::npos);
    EXPECT_TRUE(run.Output.ends_with("clip=" + quoted + "\n"));
}

}  // namespace
