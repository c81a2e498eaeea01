#pragma once

#include <functional>
#include <map>
#include <string>

// Named conditions that end a headless run early (`--until WHAT`). "Scene:NAME" is built in;
// subsystems define the others ("Win", "Lost").
class StopConditions {
  public:
    static void define(const std::string& name, std::function<bool()> holds);
    static bool isKnown(const std::string& what);
    static bool holds(const std::string& what);

  private:
    static std::map<std::string, std::function<bool()>>& table();
};
