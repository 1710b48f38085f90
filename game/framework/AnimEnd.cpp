/*
 * End only deactivates the object, so it can be activated again; ObjDestroy removes it.
 */
#include "game/framework/AnimEnd.h"

void AnimEnd::End() { gameObject().setActive(false); }

void AnimEnd::ObjDestroy() { gameObject().destroy(); }
