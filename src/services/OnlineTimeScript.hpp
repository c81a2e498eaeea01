#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class HttpRequest;
class Text;

// Reads the current time from the "date" header of a web server's answer (the setting
// timeServerUrl, read when the object is made) and, when its scene starts, shows it in `label` as
// whole seconds since 1970-01-01 00:00:00 UTC. A failed request or a "date" header that is
// missing or not an HTTP date leaves the label as it was; the reason is logged.
class OnlineTimeScript : public Component {
  public:
    OnlineTimeScript();

    Ref<Text> label;
    std::string uri;

    // Asks the server without holding up the frame: `done` hears the server's time in whole
    // seconds since 1970 UTC (as a double), or nullopt when there is none.
    void GetNetTime(std::function<void(std::optional<double>)> done);

  protected:
    void start() override;

  private:
    std::vector<std::shared_ptr<HttpRequest>> requests_;
};
