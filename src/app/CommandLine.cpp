/*
 * Turns the program's arguments into one checked set of options, or into a message saying what is
 * wrong. Parse walks the list once from left to right, and options that carry a value pull it from
 * the next position through a small helper, then pass it to the number, suffix or date checks. The
 * first failure ends parsing with an empty result and the reason in the error string; on success
 * that string is left untouched. Rules that involve two options wait until the whole list is read,
 * so the order of the arguments does not matter to them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include "platform/DateTime.h"

namespace Vexo {

namespace {

// Limits width and height alike. The error text for --window spells the number out, so change both
// together.
constexpr long long kMaxWindowSide = 4096;

// The whole text must be the number: from_chars skips no spaces and takes no plus sign, and the
// end check refuses "12a". Empty or overflowing text sets ec, so the range is tested only on a
// value that was really parsed.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= min && out <= max;
}

// stof throws on text that is no number or does not fit, which becomes false here. It also accepts
// "nan" and "inf", hence the finite check: a NaN would slip through the caller's range
// comparisons, since they are all false for it.
bool ParseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the suffix. Case matters: ".PNG" does not match ".png".
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

// Written by hand, separately from the tests in Parse, so a new option has to be added in both
// places.
std::string CommandLine::Usage() {
    return "usage: slots [--headless] [--frames N] [--dt SECONDS] [--seed N] [--data-dir DIR]\n"
           "             [--scene INDEX|NAME] [--machine FILE] [--autoplay N] [--screenshot FILE.png]\n"
           "             [--window WxH] [--fullscreen] [--store approve|fail|offline]\n"
           "             [--clock \"MM/dd/yyyy HH:mm:ss\"] [--script FILE] [--record-mix FILE.wav] [--verbose]\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advancing i here makes the loop step over the value. The next argument is taken even if
        // it starts with dashes, while `a` still names the option for messages.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + ": needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--verbose") {
            cl.verbose = true;
        } else if (a == "--help" || a == "-h") {
            // Only sets a flag; parsing goes on, so a bad argument after it still yields an error.
            cl.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, 1, 100000000, n)) {
                error = "--frames: expected a whole number of at least 1, got '" + v + "'";
                return std::nullopt;
            }
            cl.frames = static_cast<int>(n);
        } else if (a == "--dt") {
            if (!value(v)) return std::nullopt;
            if (!ParseFloat(v, cl.dt) || cl.dt <= 0 || cl.dt > 1) {
                error = "--dt: expected seconds between 0 and 1, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // The upper bound is the largest 32-bit unsigned value, so the cast below keeps the
            // number intact.
            if (!ParseInt(v, 0, 4294967295LL, n)) {
                error = "--seed: expected a whole number from 0 to 4294967295, got '" + v + "'";
                return std::nullopt;
            }
            cl.seed = static_cast<unsigned>(n);
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
            if (cl.dataDir.empty()) {
                error = "--data-dir: needs a folder";
                return std::nullopt;
            }
        } else if (a == "--scene") {
            if (!value(cl.scene)) return std::nullopt;
        } else if (a == "--machine") {
            if (!value(cl.machine)) return std::nullopt;
        } else if (a == "--autoplay") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, 1, 100000000, n)) {
                error = "--autoplay: expected a number of spins of at least 1, got '" + v + "'";
                return std::nullopt;
            }
            cl.autoplay = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
            if (!EndsWith(cl.screenshot, ".png")) {
                error = "--screenshot: the file must end in .png, got '" + cl.screenshot + "'";
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            // "1280x720" splits at index 4 into "1280" and "720". Without the npos test, "800"
            // would pass as 800 by 800, because npos + 1 wraps to 0.
            const size_t x = v.find('x');
            long long w = 0, h = 0;
            // Bounded: the picture and the renderer's buffers grow with the area.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 320, kMaxWindowSide, w) ||
                !ParseInt(v.substr(x + 1), 180, kMaxWindowSide, h)) {
                error = "--window: expected WIDTHxHEIGHT from 320x180 to 4096x4096, got '" + v + "'";
                return std::nullopt;
            }
            cl.windowWidth = static_cast<int>(w);
            cl.windowHeight = static_cast<int>(h);
        } else if (a == "--store") {
            if (!value(cl.store)) return std::nullopt;
            if (cl.store != "approve" && cl.store != "fail" && cl.store != "offline") {
                error = "--store: expected approve, fail or offline, got '" + cl.store + "'";
                return std::nullopt;
            }
        } else if (a == "--clock") {
            if (!value(cl.clock)) return std::nullopt;
            // The parsed date serves only as a check; the options keep the text.
            if (!DateTime::Parse(cl.clock)) {
                error = "--clock: expected \"MM/dd/yyyy HH:mm:ss\", got '" + cl.clock + "'";
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!value(cl.script)) return std::nullopt;
            if (cl.script.empty()) {
                error = "--script: needs a file";
                return std::nullopt;
            }
        } else if (a == "--record-mix") {
            if (!value(cl.recordMix)) return std::nullopt;
            if (!EndsWith(cl.recordMix, ".wav")) {
                error = "--record-mix: the file must end in .wav, got '" + cl.recordMix + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    if (!cl.script.empty() && !cl.headless) {
        error = "--script: plays headless; add --headless";
        return std::nullopt;
    }
    if (!cl.recordMix.empty() && !cl.headless) {
        error = "--record-mix: records a headless run; add --headless";
        return std::nullopt;
    }
    if (!cl.script.empty() && cl.autoplay > 0) {
        error = "--script and --autoplay both drive the game; choose one";
        return std::nullopt;
    }
    return cl;
}

} // namespace Vexo
