#pragma once
// The run history's record of the fight that has just finished, read from the fight's
// managers while they still hold it (the results popup calls it before the teardown).
#include "meta/RunHistory.h"

RunRecord FightRunRecord();
