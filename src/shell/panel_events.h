#pragma once

// What the workbench does when the user touches the panel.

#include <optional>
#include <string>
#include <vector>

#include "shell/workbench.h"

namespace corvilan {

// The host calls these directly, while no command runs. They show no box and throw nothing.

void Form_Load(Workbench& bench);

/// F5 is the only key that the window itself takes.
void Form_KeyDown(Workbench& bench);

void Dir1_Change(Workbench& bench, const Path& folder);

/// The names now selected; the last one has the focus.
void File1_Click(Workbench& bench, const std::vector<std::string>& names);
void File1_DblClick(Workbench& bench);

/// F5 in the file list.
void File1_KeyDown(Workbench& bench);

/// A mouse button with Shift alone.
void File1_MouseDown(Workbench& bench);

void List4_Click(Workbench& bench, std::string_view pattern);
void List4_DblClick(Workbench& bench);
void DirPath_DblClick(Workbench& bench);

/// The row is now the current one.
void List1_Click(Workbench& bench, std::optional<std::size_t> row);

// These may show a box.

void Drive1_Change(Workbench& bench, const Path& root);

inline constexpr int controlC = 3;
inline constexpr int controlV = 22;

/// The key's character code.
void List1_KeyPress(Workbench& bench, int character);

}  // namespace corvilan
