#pragma once
// Everything a record header needs: the base, the buffer, the enums and the visitors
// that its Describe drives (decoding, the debug text, the resolve pass).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tables/CfgBuf.h"
#include "tables/CfgDecoder.h"
#include "tables/CfgEnums.h"
#include "tables/CfgRecord.h"
#include "tables/CfgResolver.h"
#include "tables/CfgText.h"
