#pragma once

#include <string>
#include <string_view>

#include "shell/workbench.h"

namespace corvilan {

/// A look-up service's reply. While the service reports that its query limit is reached, the user is asked to wait:
/// OK asks it again and Cancel ends the command. A reply that says that nothing was found is final.
std::string askService(Workbench& bench, const std::string& address, bool (*saysNotFound)(std::string_view reply));

}  // namespace corvilan
