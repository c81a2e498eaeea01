#include "platform/CommandQueue.hpp"

// The browser build: a page starts no programs. Every command is reported as not started, so the
// callers carry on as they do when a program is missing.
CommandQueue::CommandQueue(Report report, std::chrono::milliseconds limit, std::chrono::milliseconds stopWait)
    : report_(std::move(report)), limit_(limit), stopWait_(stopWait) {}

CommandQueue::~CommandQueue() = default;

void CommandQueue::run(std::vector<std::string> argv) {
    const Outcome outcome = runNow(argv, limit_);
    if (report_) report_(outcome);
}

void CommandQueue::waitIdle() {}

CommandQueue::Outcome CommandQueue::runNow(const std::vector<std::string>& argv, std::chrono::milliseconds) {
    Outcome outcome;
    outcome.argv = argv;
    outcome.errors = "a browser starts no programs";
    return outcome;
}
