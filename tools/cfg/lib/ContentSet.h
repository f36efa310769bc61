#pragma once
// The rows of all sixteen tables in memory, as read from the sources: what the compiler
// encodes and what tests mutate. Rows<R>() gives the table of row type R.
#include <tuple>
#include <vector>

#include "tables/Tables.h"

namespace cfgtool {

template <class... RowTypes>
class RowSet {
public:
    template <class R>
    std::vector<R>& Rows() {
        return std::get<std::vector<R>>(_data);
    }
    template <class R>
    const std::vector<R>& Rows() const {
        return std::get<std::vector<R>>(_data);
    }

private:
    std::tuple<std::vector<RowTypes>...> _data;
};

using ContentSet = RowSet<cfgs::WeaponAttr, cfgs::ItemAttr, cfgs::Wave, cfgs::Monster, cfgs::Ach, cfgs::Book,
                          cfgs::Global, cfgs::I18NStr, cfgs::Item, cfgs::Level, cfgs::Pickup, cfgs::PowerUp,
                          cfgs::Relic, cfgs::Tank, cfgs::Unlock, cfgs::Weapon>;

}  // namespace cfgtool
