/*
 * Turns the program's arguments into a HostOptions, or into an error message meant for the user.
 * parseCommandLine walks the arguments once from left to right, checking each value as it is read,
 * then tests the combinations that depend on several options, and fills in the folders last. The
 * first problem ends the parsing. The two default folder functions work only on paths and create
 * nothing on disk.
 */
#include "host/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace host {

namespace {

constexpr int kLargestFrameSide = 8192;
constexpr long kLargestMission = 1000;
constexpr long kLargestPlane = 4;

// Accepts the whole text or nothing: "42", "-3" and "+7" pass, "12x" does not. Blanks before the
// number are skipped by strtol, blanks after it are refused.
std::optional<long> parseInteger(const std::string& text)
{
    // strtol reads an empty text as 0 with the end pointer on the terminator, which the test below
    // would let through.
    if (text.empty()) {
        return std::nullopt;
    }
    // strtol reports a number too large for long through errno but does not clear it on success,
    // so an old error would spoil a good number.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

bool parseSize(const std::string& text, int& width, int& height)
{
    // The split is at the first x, so "480x800x2" leaves "800x2" as the height and fails as a
    // number.
    std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    std::optional<long> w = parseInteger(text.substr(0, cross));
    std::optional<long> h = parseInteger(text.substr(cross + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kLargestFrameSide || *h > kLargestFrameSide) {
        return false;
    }
    // Written only after both sides have passed, so a refused size leaves the caller's values
    // alone. The limit also guarantees that they fit an int.
    width = int(*w);
    height = int(*h);
    return true;
}

std::string withTrailingSlash(std::string path)
{
    // An empty path stays empty; a slash added to it would name the root folder.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

} // namespace

std::string defaultAssetsDir(const std::string& executableDir)
{
    std::filesystem::path dir(executableDir);
    // A path ending in a slash has no file name, and its parent is the same folder without the
    // slash. "/opt/game/bin/" needs this step to give "/opt/game/assets" and not
    // "/opt/game/bin/assets".
    if (!dir.has_filename()) {
        dir = dir.parent_path();
    }
    return (dir.parent_path() / "assets").string();
}

std::string defaultWritableDir(const char* xdgDataHome, const char* home)
{
    // A relative XDG_DATA_HOME is not valid and is ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') {
        return withTrailingSlash(xdgDataHome) + "skyshooter/";
    }
    // Either argument may be null or empty. A home of "/home/user" gives
    // "/home/user/.local/share/skyshooter/"; without one the data goes below the current folder.
    if (home && home[0] != '\0') {
        return withTrailingSlash(home) + ".local/share/skyshooter/";
    }
    return withTrailingSlash((std::filesystem::current_path() / "skyshooter-data").string());
}

std::string usageText(const std::string& programName)
{
    // The range of --plane is written out here and must be changed together with kLargestPlane;
    // the error messages take their limits from the constants.
    return "usage: " + programName + " [options]\n"
           "  --assets DIR            the game's assets (default: the folder 'assets' beside the program's folder)\n"
           "  --writable DIR          where the game saves (default: the user's data folder)\n"
           "  --size WxH              window pixels (default: 480x800)\n"
           "  --seed N                seed of the random numbers (default: from the clock)\n"
           "  --headless              no window: draw offscreen, no sound\n"
           "  --renderer gl|software|null\n"
           "                          draw with GL or in software (default: GL when it can be made); null draws\n"
           "                          nothing (with --headless only)\n"
           "  --demo                  the engine's demo scene in place of the game\n"
           "  --frames N              stop after N frames\n"
           "  --mission N             go into mission N once the game has started\n"
           "  --boss                  ... in boss mode\n"
           "  --plane P               ... with player plane P, 0 to 4 (default: 0)\n"
           "  --autoplay              a pilot plays (with --mission: that battle, then the run ends)\n"
           "  --screenshot-every K    save a PNG every K frames ...\n"
           "  --screenshot-dir DIR    ... into this folder (frame_00060.png, ...)\n"
           "  --update-server URL     fetch and install newer resource packages from this http(s) server first\n"
           "  --stats FILE            once a second a CSV line into FILE (header first):\n"
           "                            seconds,frame,rss_kb,objects_live,objects_pooled,effects_live,effects_pooled,\n"
           "                            batches\n"
           "                          and at the end one line on stdout:\n"
           "                            stats: frames F, frame ms median M worst W, peak rss MB P, batches median B\n"
           "  --help                  this text\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, const std::string& executableDir,
                                   const std::string& userDataDir)
{
    ParsedCommandLine parsed;
    HostOptions& options = parsed.options;
    // Returns a copy of the result, so the options read before the failure come back along with
    // the message.
    auto fail = [&parsed](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option that takes a value needs an entry here and a branch below. Without the entry
        // it is refused as unknown; without the branch it ends in the last else and is read as a
        // count.
        bool takesValue = arg == "--assets" || arg == "--writable" || arg == "--size" || arg == "--seed" ||
                          arg == "--frames" || arg == "--screenshot-every" || arg == "--screenshot-dir" ||
                          arg == "--mission" || arg == "--plane" || arg == "--renderer" ||
                          arg == "--update-server" || arg == "--stats";
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a wrong argument later on the line still gives an
            // error.
            options.help = true;
            continue;
        }
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--demo") {
            options.demo = true;
            continue;
        }
        if (arg == "--boss") {
            options.boss = true;
            continue;
        }
        if (arg == "--autoplay") {
            options.autoplay = true;
            continue;
        }
        if (!takesValue) {
            return fail("unknown argument '" + arg + "' (see --help)");
        }
        // The next option is not this one's value: "--size --headless" lacks a size.
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
            return fail(arg + " needs a value (see --help)");
        }
        // Moves past the value so the loop does not read it as an option. A single dash is let
        // through above, which lets "--seed -5" work. When an option is repeated, the last value
        // stands.
        const std::string& value = args[++i];
        if (arg == "--assets") {
            std::error_code error;
            // The form with an error code does not throw; a path that is missing or cannot be
            // examined simply counts as no folder.
            if (!std::filesystem::is_directory(value, error)) {
                return fail("--assets names no folder: '" + value + "'");
            }
            options.assetsDir = value;
        } else if (arg == "--writable") {
            options.writableDir = value;
        } else if (arg == "--screenshot-dir") {
            options.screenshotDir = value;
        } else if (arg == "--stats") {
            options.statsFile = value;
        } else if (arg == "--renderer") {
            options.renderer = engine::parseSdlBackend(value);
            if (!options.renderer) {
                return fail("--renderer wants gl, software or null, not '" + value + "'");
            }
        } else if (arg == "--update-server") {
            if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
                return fail("--update-server wants an http:// or https:// address, not '" + value + "'");
            }
            options.updateServer = withTrailingSlash(value);
        } else if (arg == "--size") {
            if (!parseSize(value, options.width, options.height)) {
                return fail("--size wants WIDTHxHEIGHT in pixels from 1 to " + std::to_string(kLargestFrameSide) +
                            ", like 480x800, not '" + value + "'");
            }
        } else if (arg == "--seed") {
            options.seed = parseInteger(value);
            if (!options.seed) {
                return fail("--seed wants a whole number, not '" + value + "'");
            }
        } else if (arg == "--mission" || arg == "--plane") {
            std::optional<long> number = parseInteger(value);
            // Missions start at 1 because 0 stands for "no mission" in the test of --boss below,
            // while 0 is a valid plane.
            const long low = arg == "--mission" ? 1 : 0;
            const long high = arg == "--mission" ? kLargestMission : kLargestPlane;
            if (!number || *number < low || *number > high) {
                return fail(arg + " wants a whole number from " + std::to_string(low) + " to " +
                            std::to_string(high) + ", not '" + value + "'");
            }
            (arg == "--mission" ? options.mission : options.plane) = int(*number);
        } else {
            std::optional<long> count = parseInteger(value);
            if (!count || *count < 1) {
                return fail(arg + " wants a whole number above 0, not '" + value + "'");
            }
            (arg == "--frames" ? options.frames : options.screenshotEvery) = *count;
        }
    }
    // The combinations are tested after the loop so that the order of the options does not matter.
    // This one fails when exactly one of the pair was given.
    if ((options.screenshotEvery > 0) != !options.screenshotDir.empty()) {
        return fail("--screenshot-every and --screenshot-dir go together");
    }
    // With no --renderer the optional is empty and compares unequal to Null, so neither renderer
    // test applies.
    if (options.renderer == engine::SdlBackend::Null && !options.headless) {
        return fail("--renderer null goes with --headless: a window always draws");
    }
    if (options.renderer == engine::SdlBackend::Null && options.screenshotEvery > 0) {
        return fail("--screenshot-every needs pixels: not with --renderer null");
    }
    if (options.boss && options.mission == 0) {
        return fail("--boss goes with --mission");
    }
    if (options.assetsDir.empty()) {
        options.assetsDir = defaultAssetsDir(executableDir);
    }
    // The slash is added to a folder given by the user as well as to the default, so code that
    // uses it can append a file name directly.
    options.writableDir = withTrailingSlash(options.writableDir.empty() ? userDataDir : options.writableDir);
    return parsed;
}

} // namespace host
