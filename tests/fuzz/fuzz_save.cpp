// The save reader: any bytes as the save files (UserData.xml, the current world's level file,
// DeviceSetting.xml and the older one-file save), read by the player record as at start-up.
// Built twice: SWEETGRID_FUZZ_ENCRYPTED 1 reads them as the game does, deciphered first (a
// mutator works on the deciphered text and enciphers it again, so inputs reach the XML); 0
// reads the plain XML. Whatever the bytes, the record keeps values in their ranges, and what it
// wrote back reads again as the same values.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/DataEncryptor.h"
#include "data/PlayerUserInfor.h"
#include "data/XMLParser.h"

#ifndef SWEETGRID_FUZZ_ENCRYPTED
#define SWEETGRID_FUZZ_ENCRYPTED 1
#endif

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

SaveFileNames Names() {
    SaveFileNames names;
    names.bIsEncryp = SWEETGRID_FUZZ_ENCRYPTED;
    return names;
}

void Plant(const SaveFileNames& names, const std::string& file, std::string_view bytes) {
    const std::filesystem::path path = XMLParser::SaveFolderPath(names.strXML_PathToSave) / file;
    std::filesystem::create_directories(path.parent_path());
    fuzz::Check(Files::WriteAtomic(path, bytes, false), "the input is planted");
}

bool InRanges(const PlayerUserInfor& me) {
    if (me.iLevelActive < 0 || me.iLevelActive > me.names.MAX_LEVEL) return false;
    for (std::size_t i = 0; i < me.arrStar.size(); ++i)
        if (me.arrStar[i] > 3 || me.arrLevelScore[i] < 0 || me.arrBonusMark[i] > 1 || me.arrSynchMark[i] > 1)
            return false;
    return true;
}

bool SameValues(const PlayerUserInfor& a, const PlayerUserInfor& b) {
    return a.iIndex_Id == b.iIndex_Id && a.iLevelActive == b.iLevelActive && a.iStar == b.iStar &&
           a.iCoin == b.iCoin && a.iIndex_Icon == b.iIndex_Icon && a.bIsCreateOnServer == b.bIsCreateOnServer &&
           a.bIsLoginFacebook == b.bIsLoginFacebook && a.singleBreaker == b.singleBreaker &&
           a.beginBombBreaker == b.beginBombBreaker && a.arrLevelScore == b.arrLevelScore && a.arrStar == b.arrStar &&
           a.arrBonusMark == b.arrBonusMark && a.arrSynchMark == b.arrSynchMark && a.iMusic == b.iMusic &&
           a.iSound == b.iSound;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    fuzz::RemoveDataFolderAtExit();
    fuzz::FreshDataFolder();
    fuzz::Check(DataEncryptor::HasUsableKey(), "the save cipher has its key");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Text(data, size);
    fuzz::FreshDataFolder();
    const SaveFileNames names = Names();
    for (const std::string& file : {names.strXML_UserData, names.strXML_UserLevelsScoreBlock[0],
                                    names.strXML_DeviceSetting, names.strXML_UserLevelsScore})
        Plant(names, file, bytes);

    PlayerUserInfor first(names);
    const bool read = first.new_readUserData(false);
    first.MusicSetting();
    first.SoundSetting();
    fuzz::Check(InRanges(first), "values read from a save lie in their ranges");

    // The next start reads what this one left: the same values, whether the files were good,
    // set aside and written again, or restored from nothing.
    PlayerUserInfor second(names);
    fuzz::Check(second.new_readUserData(false) == read, "a second start reads the save the same way");
    second.MusicSetting();
    second.SoundSetting();
    fuzz::Check(SameValues(first, second), "what a start wrote back reads as the same values");

    PlayerUserInfor older(names);
    older.old_readUserDataAndLevel();
    fuzz::Check(InRanges(older), "values read from the older save lie in their ranges");
    return 0;
}

#if SWEETGRID_FUZZ_ENCRYPTED
// Mutates the deciphered text and enciphers the result, as every real save file is; one input in
// eight is mutated as raw bytes instead, for the cipher's and Base64's own edges.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    if (seed % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::string plain = DataEncryptor::Decrypt(fuzz::Text(data, size)).value_or(std::string(fuzz::Text(data, size)));
    // Base64 of AES blocks is about 4/3 of the text: leave room for it.
    const std::size_t room = std::max<std::size_t>(maxSize * 3 / 4, 32) - 32;
    if (plain.size() > room) plain.resize(room);
    std::vector<std::uint8_t> buffer(plain.begin(), plain.end());
    buffer.resize(room);
    buffer.resize(LLVMFuzzerMutate(buffer.data(), plain.size(), room));
    std::string cipher = DataEncryptor::Encrypt(fuzz::Text(buffer.data(), buffer.size())).value_or("");
    if (cipher.empty() || cipher.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, cipher.data(), cipher.size());
    return cipher.size();
}
#endif
