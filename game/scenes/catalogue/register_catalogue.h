#pragma once

namespace engine {
class Registry;
}

// The encyclopedia "zukan" and the skill list "wazalist".
void registerCatalogueTypes(engine::Registry& r);
