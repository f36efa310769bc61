#pragma once
// Inner margins of a laid-out area, in canvas units. Templates write them as
// [left, right, top, bottom].
#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

struct LmPadding {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

namespace engine {

template <>
struct FieldCodec<LmPadding> {
    static std::optional<std::string> Check(const nlohmann::json& j) {
        if (!j.is_array() || j.size() != 4) return "expected [left, right, top, bottom]";
        for (const auto& v : j)
            if (!v.is_number_integer()) return "expected integers [left, right, top, bottom]";
        return std::nullopt;
    }
    static void Apply(LmPadding& f, const nlohmann::json& j, const RefResolver&) {
        f = {j[0].get<int>(), j[1].get<int>(), j[2].get<int>(), j[3].get<int>()};
    }
};

}  // namespace engine
