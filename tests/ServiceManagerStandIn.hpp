#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A user service manager played by stand-ins: a runtime folder with systemd's private socket
// in place, and `systemd-run` and `systemctl` programs (for PATH) that only note down how they
// were called, one line each, arguments apart.
class ServiceManagerStandIn {
  public:
    using Call = std::vector<std::string>;

    explicit ServiceManagerStandIn(std::filesystem::path root) : root_(std::move(root)) {
        std::filesystem::create_directories(runtimeDir() / "systemd");
        std::ofstream(runtimeDir() / "systemd" / "private");
        program("systemd-run");
        program("systemctl");
    }

    std::filesystem::path binDir() const { return root_ / "bin"; }
    std::filesystem::path runtimeDir() const { return root_ / "run"; }

    // (Re)writes a stand-in that exits with `exitCode`, saying `complaint` on stderr first.
    void program(const std::string& name, int exitCode = 0, const std::string& complaint = "") {
        std::filesystem::create_directories(binDir());
        const std::filesystem::path script = binDir() / name;
        std::ofstream(script) << "#!/bin/sh\n{ printf '%s' " << name
                              << "; for a in \"$@\"; do printf '\\t%s' \"$a\"; done; printf '\\n'; } >> '"
                              << log().string() << "'\n"
                              << (complaint.empty() ? "" : "echo '" + complaint + "' >&2\n") << "exit "
                              << exitCode << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    // The calls made so far, in order; they are forgotten.
    std::vector<Call> takeCalls() {
        std::vector<Call> all;
        std::ifstream in(log());
        std::string line;
        while (std::getline(in, line)) {
            Call call;
            std::stringstream fields(line);
            std::string field;
            while (std::getline(fields, field, '\t')) call.push_back(field);
            all.push_back(call);
        }
        std::filesystem::remove(log());
        return all;
    }

    static Call stop(const std::string& unit) {
        return {"systemctl", "--user", "stop", unit + ".timer", unit + ".service"};
    }
    static Call timer(int id, const std::string& when, const std::string& program,
                      const std::string& dataDir) {
        return {"systemd-run",
                "--user",
                "--quiet",
                "--collect",
                "--unit=ferrowin-notify-" + std::to_string(id),
                "--description=Ferrowin notification " + std::to_string(id),
                when,
                "--timer-property=AccuracySec=1s",
                "--",
                program,
                "--notify",
                std::to_string(id),
                "--data-dir",
                dataDir};
    }

  private:
    std::filesystem::path log() const { return root_ / "calls"; }
    std::filesystem::path root_;
};
