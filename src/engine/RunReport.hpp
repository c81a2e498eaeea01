#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The JSON report of a run (`--report`). The engine writes scene, frames and game time; each
// subsystem adds its own section through a contributor (level, energy, coins, analytics).
class RunReport {
  public:
    using Contributor = std::function<void(nlohmann::json& report)>;

    // Contributors live for the whole process; they must cope with their subsystem being absent.
    static void addContributor(const std::string& name, Contributor contributor);
    // The running engine's scene, frames and game time, then each contributor's section in the order added.
    static nlohmann::json build();

  private:
    static std::vector<std::pair<std::string, Contributor>>& contributors();
};
