#pragma once
// Disk records and a read-out of styled label texts for the disk step tests (both from the kits).

#include "RecordKit.h"
#include "WidgetKit.h"
