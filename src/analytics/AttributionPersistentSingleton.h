#pragma once
#include "core/PersistentSingleton.h"

// Host object of the mobile attribution service: one per process, kept across scenes.
class AttributionPersistentSingleton : public PersistentSingleton<AttributionPersistentSingleton> {};
