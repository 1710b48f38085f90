#pragma once

namespace engine {
class Registry;
}

// The scenes around the main loop: the logo splash "logo", the title "title", the opening "op",
// and the small controllers any scene may carry (the coin header, the one-button scene changer,
// the thunder demonstration).
void registerTitleTypes(engine::Registry& r);
