#pragma once

namespace engine {
class Registry;
}

// The pot feeding scene "Tsubo": its controller and the pot panel.
void registerPotsTypes(engine::Registry& r);
