#pragma once
// Typed save and load operations over one key each. Every Save… call is on disk when it
// returns; every Load… call reads the store again (owners keep their own copies).
//
// Stored forms: int, float and string as the store's own entries; bool as the int 1 or 0
// (any non-zero int reads as true); a 64-bit integer as its decimal text; a collection as
// compact JSON text (see SaveJsonCodec.h).
//
// A missing key, or a key holding another type of entry, yields the caller's default.
// Text that cannot be parsed as the asked-for integer or collection, or that nests deeper
// than any real entry, is a corrupt entry: the load yields the default and logs one warning
// naming the key and quoting at most an excerpt; the entry is left unchanged until its owner
// next saves it.
#include <cstdint>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "framework/save/SaveJsonCodec.h"

class ISave {
public:
    virtual ~ISave() = default;

    virtual void SaveInt(const std::string& key, int value) = 0;
    virtual int LoadInt(const std::string& key, int defaultValue) = 0;
    virtual void SaveFloat(const std::string& key, float value) = 0;
    virtual float LoadFloat(const std::string& key, float defaultValue) = 0;
    virtual void SaveLong(const std::string& key, int64_t value) = 0;
    virtual int64_t LoadLong(const std::string& key, int64_t defaultValue) = 0;
    virtual void SaveString(const std::string& key, const std::string& value) = 0;
    virtual std::string LoadString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SaveBool(const std::string& key, bool value) = 0;
    virtual bool LoadBool(const std::string& key, bool defaultValue) = 0;

    // Stores obj as compact JSON text through SaveString.
    template <class T>
    void SaveObj(const std::string& key, const T& obj);
    // The object parsed from LoadString(key, ""); the default when that is empty or corrupt.
    template <class T>
    T LoadObj(const std::string& key, T defaultValue);

    // Deletes every entry of the store.
    virtual void ClearAll() = 0;
    // Makes every write so far part of the save file itself, so that a damaged or lost log of
    // recent writes cannot take it back. For the moments that matter: a fight's results
    // saved, a purchase, leaving the game.
    virtual void Checkpoint() = 0;
};

template <class T>
void ISave::SaveObj(const std::string& key, const T& obj) {
    // Invalid UTF-8 inside strings is replaced rather than thrown: a save must not fail.
    SaveString(key, SaveJsonCodec<T>::Encode(obj).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

template <class T>
T ISave::LoadObj(const std::string& key, T defaultValue) {
    std::string text = LoadString(key, "");
    if (text.empty()) return defaultValue;
    std::string problem;
    if (SaveJsonBounds::NestingDepth(text) > SaveJsonBounds::MaxDepth) {
        problem = "nested deeper than " + std::to_string(SaveJsonBounds::MaxDepth) + " levels";
    } else {
        try {
            return SaveJsonCodec<T>::Decode(nlohmann::ordered_json::parse(text));
        } catch (const std::exception& error) {
            problem = SaveJsonBounds::Cut(error.what(), 200);  // a parse error quotes the token read
        }
    }
    engine::Log::Warning("save: entry '" + key + "' holds unreadable text (" + problem + "); using the default");
    return defaultValue;
}
