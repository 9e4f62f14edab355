#pragma once

// Registers the five native UI types, each in a module of its own, in their fixed order.
void registerQmlTypes();
