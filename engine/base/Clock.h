// The one wall clock of the process. Tests pin it with setFixedMilliseconds.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class Clock {
public:
    // Milliseconds since the Unix epoch, or the pinned value.
    static int64_t nowMilliseconds();
    static void setFixedMilliseconds(std::optional<int64_t> value);
};

} // namespace engine
