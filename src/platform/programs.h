#pragma once

#include "shell/host.h"

namespace corvilan {

/// The program goes on by itself, also after Corvilan has ended.
void startDetached(const Program& program);

/// Keeps the window alive while it waits. A program that crashes has the status -1.
int runAndWait(LongWork& work, const Program& program);

}  // namespace corvilan
