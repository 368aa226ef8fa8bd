#pragma once

#include <map>

#include <QString>

// The prompts and tooltips of the framework's standard commands that the programs' menus and
// toolbars show, the message pane's "Ready", the lock-key indicator texts and the prompt of the
// Window menu's list of windows: the same in every program, which adds its own strings to them.
const std::map<int, QString>& StandardStrings();
