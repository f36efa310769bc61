/*
 * Ties an ObjectTable id to construction and destruction; copies delegate to the default
 * constructor.
 */
#include "engine/core/Lifetime.h"

namespace engine {

Lifetime::Lifetime() : _lifeId(ObjectTable::Add(nullptr)) {}
Lifetime::Lifetime(const Lifetime&) : Lifetime() {}
Lifetime::~Lifetime() { ObjectTable::Remove(_lifeId); }

}  // namespace engine
