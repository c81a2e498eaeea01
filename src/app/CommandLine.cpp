/*
 * Turns the argument list into a RunOptions in one pass from left to right, where a flag sets a
 * field and may consume the words after it. The first problem ends the pass with an empty result
 * and a message in error. Position matters for flags that belong to a mode: those of --solve,
 * --check-levels and --format-level are known only once that flag has been seen. Paths and names
 * are stored as given; only numbers are checked for their range.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <limits>

#include "art/GameIcon.hpp"

namespace {
// Takes the whole text as a number of zero or more. "5x", "+5", " 5" and an empty text fail, as
// does a number too large for long long. out can be changed even when the result is false, as with
// "-1", so callers use it only after success.
bool parseCount(const std::string& text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}
}  // namespace

std::optional<RunOptions> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the next word as the flag's value and moves i onto it, so the main loop does not
        // read that word again as a flag. Each call takes one word.
        auto value = [&](std::string& out) {
            // A word starting with two dashes is taken for the next flag, so "--levels --verbose"
            // reports a missing value. A single dash passes, which is what lets "--report -" work.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
                error = "option " + flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // The first matching branch wins. The branches for --solve test o.solve, so before that
        // flag a bare word or -j falls through to the unknown-option error. After it, "--solve
        // Level3 -j 2" gives one level name and two jobs, and bare words further on still count as
        // levels.
        if (flag == "--headless")
            o.headless = true;
        else if (flag == "--debug-physics")
            o.debugPhysics = true;
        else if (flag == "--verbose")
            o.verbose = true;
        else if (flag == "--reverse-objects")
            o.reverseObjects = true;
        else if (flag == "--solve")
            o.solve.emplace();
        else if (o.solve && !flag.starts_with("-"))
            o.solve->levels.push_back(flag);
        else if (o.solve && flag == "--progress")
            o.solve->progress = true;
        else if (o.solve && flag == "--solve-summaries")
            o.solve->summaries = true;
        else if (o.solve && (flag == "-j" || flag == "--depth")) {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            // The limits are 256 for -j and 8 for --depth, so "--depth 9" is refused, and both fit
            // the int casts below.
            if (!parseCount(v, n) || n < 1 || n > (flag == "-j" ? 256 : 8)) {
                error = "option " + flag + " needs a whole number from 1 to " + (flag == "-j" ? "256" : "8") +
                        ", not \"" + v + "\"";
                return std::nullopt;
            }
            if (flag == "-j")
                o.solve->jobs = static_cast<int>(n);
            else
                o.solve->depth = static_cast<int>(n);
        } else if (o.solve && flag == "--solve-report") {
            if (!value(v)) return std::nullopt;
            o.solve->report = v;
        } else if (o.solve && flag == "--solve-scripts") {
            if (!value(v)) return std::nullopt;
            o.solve->scripts = v;
        } else if (o.solve && flag == "--chart") {
            if (!value(v)) return std::nullopt;
            o.solve->chart = v;
        } else if (flag == "--check-levels")
            o.checkLevels = true;
        else if (o.checkLevels && flag == "--chart") {
            // Reached only when --solve has not been seen, because its own --chart branch comes
            // earlier in the chain and would take the file.
            if (!value(v)) return std::nullopt;
            o.levelChart = v;
        } else if (flag == "--level-templates")
            o.levelTemplates = true;
        else if (flag == "--format-level" || (flag == "--check" && o.formatLevels)) {
            // The files follow the flag (and --check, which may come before or after them).
            if (!o.formatLevels) o.formatLevels.emplace();
            // --check gets here only after --format-level, since the condition needs formatLevels
            // to be set.
            if (flag == "--check") o.formatCheck = true;
            // Both flags append to the same list, so "--format-level a --check b" gives the files
            // a and b with checking on. The list may stay empty; that is not an error here.
            for (; i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0; ++i)
                o.formatLevels->push_back(args[i + 1]);
        } else if (flag == "--edit") {
            // An empty string stands for a new level, as opposed to no value at all, which means
            // the editor was not asked for.
            o.edit = std::string();
            // The file is optional, so value() is not used here: a missing word is no error, and a
            // following flag is left for the next turn of the loop.
            if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1].rfind("--", 0) != 0)
                o.edit = args[++i];
            // This is the field --scene writes to, so whichever of the two flags comes last
            // decides the first scene.
            o.scene = "LevelEditor";
        } else if (flag == "--help" || flag == "-h")
            o.help = true;
        else if (flag == "--version")
            o.version = true;
        else if (flag == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (flag == "--levels") {
            if (!value(v)) return std::nullopt;
            o.levelsDir = v;
        } else if (flag == "--until") {
            if (!value(v)) return std::nullopt;
            o.until = v;
        } else if (flag == "--input") {
            if (!value(v)) return std::nullopt;
            o.inputScript = v;
        } else if (flag == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (flag == "--report") {
            if (!value(v)) return std::nullopt;
            o.report = v;
        } else if (flag == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (flag == "--write-icon") {
            // This flag takes two words, the size and then the file, through two calls of value().
            // The size is checked in between, so a wrong one is reported even when the file is
            // missing too.
            long long size = 0;
            std::string file;
            if (!value(v)) return std::nullopt;
            if (!parseCount(v, size) || size < GameIcon::kMinSize || size > GameIcon::kMaxSize) {
                error = "option --write-icon needs a size in pixels from " +
                        std::to_string(GameIcon::kMinSize) + " to " + std::to_string(GameIcon::kMaxSize) +
                        ", not \"" + v + "\"";
                return std::nullopt;
            }
            if (!value(file)) return std::nullopt;
            o.writeIcon = RunOptions::IconRequest{static_cast<int>(size), file};
        } else if (flag == "--notify") {
            long long id = 0;
            if (!value(v)) return std::nullopt;
            // The upper bound is tested on the long long, before the cast to int could change the
            // number: 2147483648 is refused where int has 32 bits. Zero is accepted.
            if (!parseCount(v, id) || id > std::numeric_limits<int>::max()) {
                error = "option --notify needs a notification id, a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.notifyId = static_cast<int>(id);
        } else if (flag == "--frames") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            // Zero frames is accepted, and the only upper limit is the range of long long.
            if (!parseCount(v, n)) {
                error = "option --frames needs a whole number of frames, not \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (flag == "--seed") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            // A negative seed such as "-5" gets through value(), since it starts with a single
            // dash, and is then refused by parseCount.
            if (!parseCount(v, n)) {
                error = "option --seed needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = n;
        } else {
            // Also reached by bare words outside a mode that takes them, and by a mode's own flags
            // when they come before it.
            error = "unknown option \"" + flag + "\"";
            return std::nullopt;
        }
    }
    // Combinations are not judged here: "--help --solve" returns with both set, and the caller
    // decides which one counts.
    return o;
}

std::string CommandLine::usage() {
    // A raw string, printed with its line breaks and indentation as they stand. Nothing ties it to
    // the branches of parse, so a new flag or a changed limit has to be entered here by hand.
    return R"(Usage: ferrowin [options]
  --headless            no window and no audio device; fixed 1/60 s frames, as fast as possible
  --scene NAME          the first scene (default "MainMenu"), reached through "LoadingScene"
  --levels DIR          where the level files are looked up (default: the game's data/levels)
  --frames N            stop after N frames
  --until WHAT          stop early when WHAT happens: Win, Lost, or Scene:NAME
  --input FILE          replay an input script (see docs/input-script.md)
  --data-dir DIR        where the preference store, settings and logs live
  --report FILE|-       at exit, write the JSON report (- for standard output)
  --screenshot FILE     at exit, write the last frame as PNG (also headless, off-screen)
  --seed N              the seed of every random choice (headless runs use 1 unless given)
  --reverse-objects     build levels with their objects in reversed file order (the level checker's
                        test that an outcome does not depend on the order of the file)
  --debug-physics       draw colliders, triggers and contact points (F3 in a window)
  --verbose             print the game's log on the standard error too (it always goes to
                        ferrowin.log in the cache folder)
  --solve [LEVEL...]    play every plan of the levels (all of --levels when none is named) and print
                        one line per level; after --solve: -j N (processes at once, default the
                        cores), --depth D (most actions a plan has, default the level's solverDepth or 4), --progress, the
                        report --solve-report FILE (every plan, JSON), the scripts --solve-scripts
                        DIR (input scripts of the fastest win, a loss and a dead end), the chart
                        of --chart FILE (PNG), and with --solve-summaries a LevelN.solve.json
                        beside each level, its rules checked
  --check-levels        load every level of --levels (or the game's), replay its solution (must win)
                        and its losing lines (must lose); exit 0 only when all pass. After it,
                        a --chart FILE draws the levels' chart (PNG) from their solve summaries
  --level-templates     print the templates level files may place, with their fields, as Markdown
                        (the table of docs/level-format.md) and exit
  --edit [FILE]         open the level editor on FILE (or a new level); see docs/editor.md
  --format-level [--check] FILE...
                        rewrite level files in the one level style (docs/level-format.md) and exit;
                        with --check only name the files that are not in it (exit 1)
  --write-icon SIZE FILE  write the game's icon, SIZE x SIZE pixels, as a PNG file and exit
  --notify ID           show the pending notification ID on the desktop and exit (its timer runs this)
  --help, --version
)";
}
