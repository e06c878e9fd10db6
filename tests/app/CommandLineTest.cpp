/*
 * Checks how CommandLine::Parse turns argument lists into options. A successful parse yields a
 * result that tests true and holds the typed values; a refused one yields an empty result and puts
 * its explanation in the error string. The refusal cases compare the whole message, so rewording a
 * message means updating the table here too.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using namespace Vexo;

TEST(CommandLine, ParsesEveryOption) {
    std::string error;
    auto cl = CommandLine::Parse({"--headless", "--frames", "60", "--dt", "0.02", "--seed", "42", "--data-dir", "/tmp/d",
                                  "--scene", "2", "--machine", "m.json", "--autoplay", "500", "--screenshot", "a.png",
                                  "--window", "1920x1080", "--fullscreen", "--store", "offline", "--clock",
                                  "12/24/2026 18:30:00"},
                                 error);
    // ASSERT rather than EXPECT, because the lines below dereference the result and must not run
    // if parsing was refused.
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 60);
    EXPECT_FLOAT_EQ(cl->dt, 0.02f);
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_EQ(cl->scene, "2");
    EXPECT_EQ(cl->machine, "m.json");
    EXPECT_EQ(cl->autoplay, 500);
    EXPECT_EQ(cl->screenshot, "a.png");
    EXPECT_EQ(cl->windowWidth, 1920);
    EXPECT_EQ(cl->windowHeight, 1080);
    EXPECT_TRUE(cl->fullscreen);
    EXPECT_EQ(cl->store, "offline");
    EXPECT_EQ(cl->clock, "12/24/2026 18:30:00");

    // Script needs a parse of its own, since it is refused together with the autoplay option used
    // above.
    cl = CommandLine::Parse({"--headless", "--script", "walk.txt"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->script, "walk.txt");
}

TEST(CommandLine, BadArgumentsAreRefusedWithTheirName) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // Each row is meant to break one rule, with the other options valid so that the intended
    // message is the one reported. The window 4097x720, for example, is one over the width limit
    // while its height is fine, and 02/30/2026 has the right shape but names a day that does not
    // exist. The script and mix rows add --headless except where its absence is the point.
    const Case cases[] = {
        {{"--frames", "abc"}, "--frames: expected a whole number of at least 1, got 'abc'"},
        {{"--frames", "0"}, "--frames: expected a whole number of at least 1, got '0'"},
        {{"--frames"}, "--frames: needs a value"},
        {{"--dt", "-1"}, "--dt: expected seconds between 0 and 1, got '-1'"},
        {{"--seed", "12x"}, "--seed: expected a whole number from 0 to 4294967295, got '12x'"},
        {{"--screenshot", "shot.jpg"}, "--screenshot: the file must end in .png, got 'shot.jpg'"},
        {{"--window", "100x100"}, "--window: expected WIDTHxHEIGHT from 320x180 to 4096x4096, got '100x100'"},
        {{"--window", "16384x16384"}, "--window: expected WIDTHxHEIGHT from 320x180 to 4096x4096, got '16384x16384'"},
        {{"--window", "4097x720"}, "--window: expected WIDTHxHEIGHT from 320x180 to 4096x4096, got '4097x720'"},
        {{"--store", "maybe"}, "--store: expected approve, fail or offline, got 'maybe'"},
        {{"--clock", "2026-12-24"}, "--clock: expected \"MM/dd/yyyy HH:mm:ss\", got '2026-12-24'"},
        {{"--clock", "02/30/2026 10:00:00"}, "--clock: expected \"MM/dd/yyyy HH:mm:ss\", got '02/30/2026 10:00:00'"},
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--script", "walk.txt"}, "--script: plays headless; add --headless"},
        {{"--headless", "--script", ""}, "--script: needs a file"},
        {{"--headless", "--script", "walk.txt", "--autoplay", "3"}, "--script and --autoplay both drive the game; choose one"},
        {{"--headless", "--record-mix", "mix.mp3"}, "--record-mix: the file must end in .wav, got 'mix.mp3'"},
        {{"--record-mix", "mix.wav"}, "--record-mix: records a headless run; add --headless"},
    };
    for (const Case& c : cases) {
        // Declared afresh for each case, so a message left by an earlier row cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.expected;
        EXPECT_EQ(error, c.expected);
    }
}
