#pragma once

#include <functional>
#include <map>
#include <string>

// Named conditions that end a headless run early (`--until WHAT`). "Scene:NAME" is built in;
// subsystems define the others ("Win", "Lost").
class StopConditions {
  public:
    // Defines (or redefines) the condition `name`.
    static void define(const std::string& name, std::function<bool()> holds);
    // True for a defined name and for any "Scene:NAME".
    static bool isKnown(const std::string& what);
    // Whether the condition holds now; false for an unknown name or with no engine running.
    static bool holds(const std::string& what);

  private:
    static std::map<std::string, std::function<bool()>>& table();
};
