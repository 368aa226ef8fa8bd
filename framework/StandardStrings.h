#pragma once

#include <map>

#include <QString>

// The prompts and tooltips of the framework's standard commands, the message pane's "Ready",
// the indicator texts and the system-menu prompts: the same in every program, which adds its
// own strings to them.
const std::map<int, QString>& StandardStrings();
