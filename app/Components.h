#pragma once

namespace hall::app {

// Registers every component type that layouts, models and scenes create by name, once per process.
void RegisterAllComponents();

}  // namespace hall::app
