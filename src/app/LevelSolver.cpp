/*
 * Searches a level's plans by copying the running game instead of replaying it. solve() reads the
 * controls, sets up a pipe and a semaphore that its descendants share, and forks a root process
 * that runs playLevel(). There PlanWalk acts before each frame: it forks a child for a next action
 * while the process itself goes on without one, so a process ends as one plan. finish() sends that
 * plan down the pipe as a planText() line; solve() reads the lines with parsePlan() until the last
 * writer is gone, then sorts them.
 */
#include "app/LevelSolver.hpp"

#include <semaphore.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameApp.hpp"
#include "characters/DuckScript.hpp"
#include "characters/GirlScript.hpp"
#include "economy/VimtideConfig.hpp"
#include "engine/Engine.hpp"
#include "engine/InputScriptPlayer.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "level/LevelManagerScript.hpp"
#include "platform/EncryptedPrefs.hpp"
#include "ui/UiLookup.hpp"

namespace fs = std::filesystem;

namespace {
constexpr long long kCountDownGrace = 60 * 10;  // a countdown under way is seen to its end

nlohmann::json closeNotice() {
    return {{"frame", LevelSolver::kStartFrame}, {"tap", "LevelNotice/CloseBtn"}};
}

// Coordinates are rounded to thousandths, so -1.23456 becomes -1.235. The walk plays its gestures
// through here too, which keeps the drag it tried and the drag scriptOf() writes the same.
nlohmann::json dragOf(const LevelControls::Gesture& g, long long frame) {
    auto point = [](Vec2 p) {
        return nlohmann::json::array({std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000});
    };
    return {{"frame", frame}, {"drag", {{"from", point(g.from)}, {"to", point(g.to)}, {"frames", g.frames}}}};
}

InputScriptPlayer playerOf(const nlohmann::json& script) {
    std::string error;
    std::optional<InputScript> parsed = InputScript::parse(script.dump(), "the solver's plan", error);
    return InputScriptPlayer(
        parsed ? *parsed : InputScript(),
        [](const std::string& path) { return UiLookup::screenPointOf(path); }, nullptr);
}

// Nothing moves: every body that is not static sleeps (a body moved by its script, a walking
// dinosaur or a new drop from a spring, is awake).
bool atRest(Scene& scene) {
    for (Rigidbody2D* body : scene.findObjectsOfType<Rigidbody2D>())
        if (body->bodyType() != RigidbodyType2D::Static && body->hasBody() && body->isAwake()) return false;
    return true;
}

// The heroine or a duck dead, or on the way to it.
bool someoneHurt(Scene& scene) {
    for (GirlScript* girl : scene.findObjectsOfType<GirlScript>(true))
        if (girl->isDead || girl->currentState == GirlState::burned ||
            girl->currentState == GirlState::smashed || girl->currentState == GirlState::drowning ||
            girl->currentState == GirlState::drowningDeath)
            return true;
    for (DuckScript* duck : scene.findObjectsOfType<DuckScript>(true))
        if (duck->isDead || duck->currentState == CharState::burned ||
            duck->currentState == CharState::smashed)
            return true;
    return false;
}

}  // namespace

// One line a plan (well below PIPE_BUF, so that lines of several processes never mix on the pipe).
std::string LevelSolver::planText(const Plan& plan) {
    std::ostringstream line;
    // The letter is picked by the enum's value, so "WLN" here and in parsePlan() must keep the
    // order of Outcome. The time has the stream's default six significant digits: 123.45678 is
    // handed over as 123.457.
    line << "WLN"[static_cast<int>(plan.outcome)] << ' ' << plan.time << ' ' << plan.endFrame << ' '
         << (plan.hurt ? 1 : 0);
    for (const LevelSolver::Step& s : plan.steps)
        line << ' ' << s.control << ':' << s.gesture << '@' << s.frame;
    return line.str();
}

std::optional<LevelSolver::Plan> LevelSolver::parsePlan(const std::string& line) {
    std::istringstream in(line);
    LevelSolver::Plan plan;
    char outcome = 0;
    int hurt = 0;
    if (!(in >> outcome >> plan.time >> plan.endFrame >> hurt)) return std::nullopt;
    const char* kinds = "WLN";
    const char* k = std::strchr(kinds, outcome);
    // strchr() also finds the zero that ends its string, so without the second test a zero
    // character would pass for a fourth outcome.
    if (!k || !outcome) return std::nullopt;
    plan.outcome = static_cast<LevelSolver::Outcome>(k - kinds);
    plan.hurt = hurt != 0;
    std::string step;
    while (in >> step) {
        LevelSolver::Step s;
        if (std::sscanf(step.c_str(), "%d:%d@%lld", &s.control, &s.gesture, &s.frame) != 3)
            return std::nullopt;
        plan.steps.push_back(s);
    }
    return plan;
}

namespace {
// The walk over the plans inside one level process: it decides, before every frame, whether a
// plan has ended and where plans part.
class PlanWalk {
  public:
    PlanWalk(const LevelControls& controls, int depth, int out, sem_t* slots)
        : controls_(controls),
          depth_(depth),
          out_(out),
          slots_(slots),
          used_(controls.controls().size(), -1) {}

    bool beforeFrame(Engine& engine) {
        const long long frame = engine.clock().frameCount + 1;
        if (!player_) player_ = playerOf(nlohmann::json::array({closeNotice()}));
        if (auto* manager = engine.scene().findObjectOfType<LevelManagerScript>()) {
            using State = LevelManagerScript::GameState;
            if (manager->currentGameState == State::Win) finish(engine, LevelSolver::Outcome::Won, *manager);
            if (manager->currentGameState == State::Lost)
                finish(engine, LevelSolver::Outcome::Lost, *manager);
            goalMet_ = goalMet_ || manager->isCountingDown;
            // A world at rest after the last action stays so: the plan is a dead end already.
            restFrames_ = base_ >= 0 && !goalMet_ && atRest(engine.scene()) ? restFrames_ + 1 : 0;
            // Rest ends the plan only when this process has no fork left to make. With waits still
            // ahead it must go on, or the plans that act after the longer waits would be missing.
            if (restFrames_ >= LevelSolver::kRestFrames &&
                (wait_ >= 3 || static_cast<int>(steps_.size()) >= depth_))
                finish(engine, LevelSolver::Outcome::Neither, *manager);
            // base_ is -1 while an action still plays, so the quiet time counts from its end. With
            // base_ at 100 the limit is frame 3700, or 4300 once the countdown has been seen.
            if (frame >= base_ + LevelSolver::kQuietFrames + (goalMet_ ? kCountDownGrace : 0) && base_ >= 0)
                finish(engine, LevelSolver::Outcome::Neither, *manager);
        }
        std::string error;
        if (!player_->finished()) {
            player_->beforeFrame(engine, error);
            if (player_->finished()) base_ = frame;
            return true;
        }
        if (goalMet_ || static_cast<int>(steps_.size()) >= depth_ || wait_ >= 3) return true;
        // The waits are measured from base_, not from one another: with base_ at 100 this process
        // forks at frames 115, 160 and 340.
        if (frame != base_ + LevelSolver::kWaitFrames[wait_]) return true;
        // From the first fork on every process is a copy of this one: the key of the stored
        // energy is derived now, since the worker thread that derives it would not be copied.
        if (steps_.empty() && wait_ == 0 &&
            EncryptedPrefs::Init(VimtideConfig::Password(), VimtideConfig::PasswordSalt()))
            EncryptedPrefs::IsInitialised();
        ++wait_;
        reap();
        const auto& all = controls_.controls();
        for (size_t c = 0; c < all.size(); ++c) {
            // A control is open when it is unused and, if it depends on another, that one was used
            // with gesture 0. While the other is unused its entry is -1, which blocks the
            // dependent control just as a different gesture does. countPlans() must keep the same
            // test, or its bound no longer fits the walk.
            if (used_[c] >= 0 || (all[c].after >= 0 && used_[static_cast<size_t>(all[c].after)] != 0))
                continue;
            // The child leaves both loops at once; going on, it would fork the remaining choices
            // of this frame on top of its own action.
            for (size_t g = 0; g < all[c].gestures.size(); ++g)
                if (branch(engine, static_cast<int>(c), static_cast<int>(g), frame)) return true;
        }
        return true;
    }

  private:
    // Starts the plan that goes on with (control, gesture) now; true in the child that plays it.
    bool branch(Engine& engine, int control, int gesture, long long frame) {
        const bool ownPlace = sem_trywait(slots_) == 0;
        // When the system has no room for another process, the end of a child may make some, so
        // the fork is tried again after one. With no child left waitpid() fails, which ends the
        // loop.
        pid_t pid = fork();
        while (pid < 0 && errno == EAGAIN && waitpid(-1, nullptr, 0) > 0) pid = fork();
        if (pid < 0) {
            std::fprintf(stderr, "ferrowin: cannot fork a plan: %s\n", std::strerror(errno));
            if (ownPlace) sem_post(slots_);
            return false;
        }
        if (pid == 0) {
            ownsPlace_ = ownPlace;
            // Only the child's copy of the state changes here; the parent keeps its own and offers
            // the next choice from the same position.
            used_[static_cast<size_t>(control)] = gesture;
            steps_.push_back({control, gesture, frame});
            const LevelControls::Gesture& g =
                controls_.controls()[static_cast<size_t>(control)].gestures[static_cast<size_t>(gesture)];
            player_ = playerOf(nlohmann::json::array({dragOf(g, frame)}));
            std::string error;
            // The drag starts in this very frame, and beforeFrame() is already past its own call
            // to the player, so the new player has to be run here.
            player_->beforeFrame(engine, error);
            base_ = -1;
            wait_ = 0;
            restFrames_ = 0;
            return true;
        }
        // No free place: this process lends its own to the child and waits.
        if (!ownPlace) waitpid(pid, nullptr, 0);
        return false;
    }

    // Reports this process's plan and ends the process. _exit() leaves without running destructors
    // or flushing stdio buffers copied from the parent. A process on a lent place does not post
    // it: the parent waiting for it takes that place up again.
    [[noreturn]] void finish(Engine& engine, LevelSolver::Outcome outcome,
                             const LevelManagerScript& manager) {
        LevelSolver::Plan plan;
        plan.steps = steps_;
        plan.outcome = outcome;
        plan.time = manager.timer;
        plan.endFrame = engine.clock().frameCount;
        plan.hurt = outcome == LevelSolver::Outcome::Won && someoneHurt(engine.scene());
        const std::string line = LevelSolver::planText(plan) + "\n";
        [[maybe_unused]] ssize_t written = write(out_, line.data(), line.size());
        if (ownsPlace_) sem_post(slots_);
        _exit(0);
    }

    static void reap() {
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    }

    const LevelControls& controls_;
    int depth_;
    int out_;
    sem_t* slots_;
    std::vector<int> used_;  // the gesture each control was used with, -1 when unused
    std::vector<LevelSolver::Step> steps_;
    std::optional<InputScriptPlayer> player_;
    long long base_ = -1;  // the frame the last action ended (the finger lifted)
    int wait_ = 0;         // the next of the three waits
    bool goalMet_ = false;
    bool ownsPlace_ = true;
    int restFrames_ = 0;
};

// The body of the root process and of its forks, which copy it while app.run() is under way. Each
// way out is an _exit(), so that no copy returns into solve() and starts to read the pipe or clean
// up.
[[noreturn]] void playLevel(const std::string& level, const LevelSolver::Options& options, int depth,
                            const LevelControls& controls, const fs::path& dataDir, int out, sem_t* slots) {
    RunOptions run;
    run.headless = true;
    run.scene = level;
    run.levelsDir = options.levelsDir.string();
    run.dataDir = dataDir.string();
    run.frames = 10'000'000;
    GameApp app(run);
    std::string error;
    if (!app.start(error)) {
        std::fprintf(stderr, "ferrowin: %s\n", error.c_str());
        sem_post(slots);
        _exit(2);
    }
    PlanWalk walk(controls, depth, out, slots);
    app.setFrameHook([&walk](Engine& engine) { return walk.beforeFrame(engine); });
    app.run();
    sem_post(slots);
    _exit(3);  // the run stopped before its plan ended
}

// Lines arrive in the order the processes happen to end, so the plans need an order of their own.
// Between two plans of one action, the one at frame 17 comes before the one at frame 62.
bool comesFirst(const LevelSolver::Plan& a, const LevelSolver::Plan& b) {
    if (a.steps.size() != b.steps.size()) return a.steps.size() < b.steps.size();
    for (size_t i = 0; i < a.steps.size(); ++i) {
        const auto& x = a.steps[i];
        const auto& y = b.steps[i];
        if (x.frame != y.frame) return x.frame < y.frame;
        if (x.control != y.control) return x.control < y.control;
        if (x.gesture != y.gesture) return x.gesture < y.gesture;
    }
    return false;
}
}  // namespace

const char* LevelSolver::outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
        case Outcome::Neither:
            break;
    }
    return "neither";
}

std::string LevelSolver::scriptOf(const LevelControls& controls, const std::vector<Step>& steps) {
    nlohmann::json script = nlohmann::json::array({closeNotice()});
    for (const Step& s : steps)
        script.push_back(dragOf(
            controls.controls()[static_cast<size_t>(s.control)].gestures[static_cast<size_t>(s.gesture)],
            s.frame));
    return script.dump();
}

// Two independent controls of one gesture each at depth 2: with no action left the count is 1,
// with one left 1 + 3 * 1 = 4, and at the top 1 + 2 * 3 * 4 = 25.
long long LevelSolver::countPlans(const LevelControls& controls, int depth) {
    const auto& all = controls.controls();
    std::vector<int> used(all.size(), -1);
    // Plans from here: stopping now, or one more action after one of three waits.
    auto count = [&](auto&& self, int left) -> long long {
        long long n = 1;
        if (left == 0) return n;
        for (size_t c = 0; c < all.size(); ++c) {
            if (used[c] >= 0 || (all[c].after >= 0 && used[static_cast<size_t>(all[c].after)] != 0)) continue;
            for (size_t g = 0; g < all[c].gestures.size(); ++g) {
                used[c] = static_cast<int>(g);
                n += 3 * self(self, left - 1);
                used[c] = -1;
            }
        }
        return n;
    };
    return count(count, depth);
}

std::optional<LevelSolver::Result> LevelSolver::solve(const std::string& level, const Options& options,
                                                      std::string& error) {
    const fs::path file = options.levelsDir / (level + ".json");
    std::optional<LevelControls> controls = LevelControls::fromFile(file, error);
    if (!controls) return std::nullopt;
    // A depth in the options wins, even 0, which leaves only the plan of doing nothing.
    const int depth =
        options.depth.value_or(controls->solverDepth() > 0 ? controls->solverDepth() : kDefaultDepth);
    Result result{level, file, *controls, {}, countPlans(*controls, depth), depth};

    const fs::path dataDir = fs::temp_directory_path() / ("ferrowin-solve-" + std::to_string(getpid()));
    fs::create_directories(dataDir);
    void* shared = mmap(nullptr, sizeof(sem_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    int fds[2];
    if (shared == MAP_FAILED || pipe(fds) != 0) {
        error = std::string("cannot set up the solver: ") + std::strerror(errno);
        return std::nullopt;
    }
    sem_t* slots = static_cast<sem_t*>(shared);
    // The shared mapping and the process-shared flag make this one semaphore for all the forks.
    // With 4 jobs it starts at 3, as the root already plays on the fourth place; less than 1 job
    // counts as 1.
    sem_init(slots, 1, static_cast<unsigned>(std::max(1, options.jobs)) - 1);
    // Plans whose parents ended before them are handed to this process, which reaps them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // Text still buffered would be copied into the child and could come out twice.
    std::fflush(nullptr);
    const pid_t root = fork();
    if (root == 0) {
        close(fds[0]);
        playLevel(level, options, depth, *controls, dataDir, fds[1], slots);
    }
    // With this end open here, getline() would never see the end of the pipe. It comes once the
    // root and its descendants, which inherited the other copies, have exited.
    close(fds[1]);
    FILE* in = fdopen(fds[0], "r");
    char* line = nullptr;
    size_t size = 0;
    bool broken = root < 0;
    while (in && getline(&line, &size, in) > 0) {
        if (std::optional<Plan> plan = parsePlan(line))
            result.plans.push_back(std::move(*plan));
        else
            broken = true;
        if (options.progress && result.plans.size() % 100 == 0)
            std::fprintf(stderr, "progress %zu %lld\n", result.plans.size(), result.upperBound);
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    }
    std::free(line);
    if (in) std::fclose(in);
    int status = 0;
    // The root exits with 2 before it has sent a plan or forked. The loop above has then read no
    // line and not reaped it, so its status can still be collected here.
    if (root > 0 && waitpid(root, &status, 0) == root && WIFEXITED(status) && WEXITSTATUS(status) == 2)
        broken = true;
    // The descendants must be gone before the semaphore and the data folder they use are removed.
    while (waitpid(-1, nullptr, 0) > 0) {
    }
    sem_destroy(slots);
    munmap(shared, sizeof(sem_t));
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    // Plans that ended early leave fewer than the upper bound, so the last line gives the real
    // count as the total.
    if (options.progress)
        std::fprintf(stderr, "progress %zu %zu\n", result.plans.size(), result.plans.size());
    // Doing nothing is a plan as well, so a level that played gives at least one.
    if (broken || result.plans.empty()) {
        error = level + ": the level could not be played to the end of every plan";
        return std::nullopt;
    }
    std::sort(result.plans.begin(), result.plans.end(), comesFirst);
    return result;
}
