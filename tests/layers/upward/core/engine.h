// SPDX-License-Identifier: MIT
// Every include here breaks the layers' rule.
#pragma once

#include <QString>

#include "../ui/main_window.h"
#include "ui/main_window.h"
