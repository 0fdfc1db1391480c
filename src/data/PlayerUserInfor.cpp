/*
 * Holds one player's record in memory and moves it to and from the save files: UserData.xml for
 * the plain fields, four block files for the level results, and DeviceSetting.xml for sound and
 * music. Writers fill a template from memory and save it whole; readers check each value, keep the
 * field when it is bad, then set the damaged file aside and write a fresh one. The preference
 * LAST-WORLD picks which level block is read or saved. Conversion from the older one-file save
 * reads everything first and deletes the old file only after the new ones are written.
 */
#include "data/PlayerUserInfor.h"

#include "data/XMLParser.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/Xml.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace {

// Level indexes are split into blocks of this size: 0 to 999 lie in block 1, 1000 to 1999 in block
// 2, and so on up to block 4.
constexpr int kLevelsPerBlock = 1000;
constexpr int kBlocks = 4;

// Reads of one save file: a missing element or a value that is not what it should be keeps
// the field as it is and marks the file as bad, so it is set aside and written again whole.
struct FieldReader {
    pugi::xml_node root;
    // Only a reference, so the name passed in must outlive the reader.
    const std::string& file;
    bool bad = false;

    // A missing element needs no test of its own: pugixml returns an empty node, whose attribute
    // is empty as well, so both cases end in the same check.
    pugi::xml_attribute value(const char* name) {
        pugi::xml_attribute a = root.child(name).attribute("value");
        if (!a) {
            bad = true;
            Log::Warning("Save file " + file + " lacks " + name);
        }
        return a;
    }
    void Int(const char* name, int& field) {
        pugi::xml_node node = root.child(name);
        // Leaves before the number check, so a missing element is logged as missing and not also
        // as a bad number.
        if (!value(name)) return;
        auto v = Xml::AttrInt(node, "value");
        // The range is tested before the value is narrowed: 2147483648 is refused instead of
        // turning into a negative int.
        if (!v || *v < INT_MIN || *v > INT_MAX) {
            bad = true;
            Log::Warning("Save file " + file + ": " + name + " is not a number");
            return;
        }
        field = int(*v);
    }
    // Any text is accepted, even an empty one. The result tells whether the element was there, so
    // callers do not act on a field that was not filled.
    bool Text(const char* name, std::string& field) {
        pugi::xml_attribute a = value(name);
        if (!a) return false;
        field = a.value();
        return true;
    }
    void Bool(const char* name, bool& field) {
        std::string text;
        if (!Text(name, text)) return;
        // The writer stores "True" and "False", but any letter case is read. Going through
        // unsigned char matters because tolower is undefined for negative char values.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (text == "true") field = true;
        else if (text == "false") field = false;
        else {
            bad = true;
            Log::Warning("Save file " + file + ": " + name + " is not True or False");
        }
    }
};

// Finds or creates the element and its attribute, so the same call fills a full template, a
// partial one or a bare root without adding duplicates.
void setValue(pugi::xml_node root, const char* name, const std::string& text) {
    pugi::xml_node node = root.child(name);
    if (!node) node = root.append_child(name);
    pugi::xml_attribute a = node.attribute("value");
    if (!a) a = node.append_attribute("value");
    a.set_value(text.c_str());
}

void setValue(pugi::xml_node root, const char* name, int v) { setValue(root, name, std::to_string(v)); }

const char* boolText(bool b) { return b ? "True" : "False"; }

}  // namespace

// Without a link a recording one is used, so the methods below call link without a null test. The
// four level arrays get one common size, and the loops rely on that when they take their end from
// arrLevelScore alone. A negative MAX_LEVEL gives empty arrays.
PlayerUserInfor::PlayerUserInfor(SaveFileNames n, std::shared_ptr<PlayerUserInforLink> l)
    : names(std::move(n)), link(l ? std::move(l) : std::make_shared<RecordingPlayerUserInforLink>()) {
    const size_t count = size_t(std::max(names.MAX_LEVEL, 0));
    arrLevelScore.assign(count, 0);
    arrBonusMark.assign(count, 0);
    arrSynchMark.assign(count, 0);
    arrStar.assign(count, 0);
}

// --- Facebook id and boosters ---------------------------------------------------------------

void PlayerUserInfor::strId_Fb(std::string_view value) {
    // An empty id and NO_FACEBOOK_ID both mean logged out and are stored in one form.
    const bool login = !(value.empty() || value == NO_FACEBOOK_ID);
    std::string id = login ? std::string(value) : std::string(NO_FACEBOOK_ID);
    // During a file read the id is only stored. Saving here would write a half-read record over
    // the file, and the server would be told of a change that never happened.
    if (bReadingDataFromFile) {
        m_StrId_Fb = std::move(id);
        bIsLoginFacebook = login;
        return;
    }
    // Outside a file read only a switch between logged in and logged out has an effect, so
    // repeating the same state costs no save and no server call.
    if (login == bIsLoginFacebook) return;
    m_StrId_Fb = std::move(id);
    bIsLoginFacebook = login;
    save_UserDataToXml();
    link->SVF_UpdateUserInfor_FbIdAndSynch(*this);
}

std::string PlayerUserInfor::stringBoosterCurrentValue() {
    // The order is part of the text format and must stay the same as the list in
    // read_BoosterValueFromString, or counts would change places.
    int* counts[] = {&singleBreaker, &rowBreaker,    &columnBreaker, &rainbowBreaker,
                     &ovenBreaker,   &beginFiveMoves, &beginRainbow, &beginBombBreaker};
    std::string text;
    for (int* c : counts) {
        // Corrects the field itself, not just the text, because the reader refuses negative
        // numbers. Counts 3, 0, -2, 1, 0, 0, 5, 0 give "3v0v0v1v0v0v5v0".
        if (*c < 0) *c = 0;
        if (!text.empty()) text += 'v';
        text += std::to_string(*c);
    }
    return text;
}

void PlayerUserInfor::read_BoosterValueFromString(std::string_view text) {
    if (text.empty()) return;
    while (!text.empty() && text.front() == 'v') text.remove_prefix(1);
    while (!text.empty() && text.back() == 'v') text.remove_suffix(1);
    // Values are collected first and copied to the fields only when all eight are good, so a bad
    // item late in the text cannot leave half the boosters changed.
    std::vector<int> values;
    bool valid = true;
    size_t start = 0;
    while (valid && start <= text.size()) {
        size_t end = text.find('v', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view item = text.substr(start, end - start);
        int v = 0;
        auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
        // The whole item must be used up, so "3x" fails, as do a number too large for int, a
        // negative one and the empty item in "3vv1".
        valid = !item.empty() && ec == std::errc() && p == item.data() + item.size() && v >= 0;
        values.push_back(v);
        // After the last item this lies one past the end of the text and stops the loop.
        start = end + 1;
    }
    // A malformed text from the server must not wipe the player's boosters.
    if (!valid || values.size() != 8) {
        Log::Warning("Booster value text ignored: expected eight whole numbers, got " + std::to_string(values.size()) +
                     (valid ? " items" : " items with a bad one"));
        return;
    }
    int* counts[] = {&singleBreaker, &rowBreaker,    &columnBreaker, &rainbowBreaker,
                     &ovenBreaker,   &beginFiveMoves, &beginRainbow, &beginBombBreaker};
    for (size_t i = 0; i < 8; ++i) *counts[i] = values[i];
}

// --- Bonus marks ----------------------------------------------------------------------------

std::uint8_t PlayerUserInfor::get_BonusStatus(int level) const {
    // Levels below 1 count as level 1 here and in set_BonusStatus. Above the last level this reads
    // 0, while the setter refuses and returns false.
    if (level < 1) level = 1;
    if (level > int(arrBonusMark.size())) return 0;
    return arrBonusMark[size_t(level - 1)];
}

bool PlayerUserInfor::set_BonusStatus(int level, std::uint8_t status) {
    if (level < 1) level = 1;
    if (level > int(arrBonusMark.size())) {
        Log::Warning("Bonus mark of level " + std::to_string(level) + " ignored: no such level");
        return false;
    }
    arrBonusMark[size_t(level - 1)] = status;
    return new_save_UserLevelToXmlWithWorld();
}

// --- Blocks ---------------------------------------------------------------------------------

int PlayerUserInfor::BlockOfWorld(std::string_view world) const {
    // Two neighbouring worlds share a block: positions 0 and 1 give block 1, and position 5 gives
    // 5 / 2 + 1 = 3. An unknown name gives 0, which callers treat as no block.
    for (size_t k = 0; k < names.worlds.size(); ++k)
        if (world == names.worlds[k]) return int(k / 2) + 1;
    return 0;
}

// With no LAST-WORLD stored yet, the first world is assumed, which means block 1.
int PlayerUserInfor::CurrentBlock() const { return BlockOfWorld(Prefs::GetString("LAST-WORLD", names.worlds[0])); }

// Templates are read as plain text from the application's resources, whatever bIsEncryp says; that
// setting applies only to the files in the save folder.
std::unique_ptr<pugi::xml_document> PlayerUserInfor::loadTemplate(const char* name) const {
    auto doc = XMLParser::ParseXML(names.strXML_PathToRead + "/" + name, XMLParser::FileLocation::ApplicationResource,
                                   false, "");
    if (doc) return doc;
    // The writers add every element they need, so a bare root still makes a complete file.
    Log::Error(std::string("Save template ") + name + " is missing; writing without it");
    doc = std::make_unique<pugi::xml_document>();
    doc->append_child(name);
    return doc;
}

// Rewrites one block file completely from memory. Results found only in the old file are lost
// unless they were merged in before.
bool PlayerUserInfor::saveLevelBlock(int block) {
    if (block < 1 || block > kBlocks) return false;
    auto doc = loadTemplate("UserLevelsScore");
    pugi::xml_node root = Xml::Root(*doc);
    while (pugi::xml_node old = root.child("Level")) root.remove_child(old);
    // Block 2 starts at index 1000 and ends before 2000, or earlier if there are fewer levels:
    // with 1500 levels the last index is 1499. A block wholly past the end is saved without
    // levels.
    const int first = kLevelsPerBlock * (block - 1);
    const int end = std::min(kLevelsPerBlock * block, int(arrLevelScore.size()));
    for (int i = first; i < end; ++i) {
        pugi::xml_node level = root.append_child("Level");
        // The 0-based array index is stored, not the level number, and readLevelsInto expects it
        // that way.
        level.append_attribute("iLevel").set_value(i);
        level.append_attribute("iScore").set_value(arrLevelScore[size_t(i)]);
        level.append_attribute("iStar").set_value(int(arrStar[size_t(i)]));
        level.append_attribute("iBonus").set_value(int(arrBonusMark[size_t(i)]));
        level.append_attribute("iSynched").set_value(int(arrSynchMark[size_t(i)]));
    }
    return XMLParser::SaveXMLToPath(*doc, names.strXML_UserLevelsScoreBlock[size_t(block - 1)], names.strXML_PathToSave,
                                    names.bIsEncryp);
}

bool PlayerUserInfor::new_save_UserLevelToXmlWithWorld() {
    int block = CurrentBlock();
    if (!block) {
        Log::Warning("LAST-WORLD names no world; level results not saved");
        return false;
    }
    return saveLevelBlock(block);
}

bool PlayerUserInfor::SaveAllLevelBlocks() {
    bool ok = true;
    // The save stands left of && so that one failed block does not keep the later ones from being
    // written.
    for (int b = 1; b <= kBlocks; ++b) ok = saveLevelBlock(b) && ok;
    return ok;
}

// Fills levels [firstIndex, endIndex) from the "Level" elements (the first element of each
// index wins). With merge, a level keeps the better of memory and file, and a paid bonus stays
// paid, so reading an older block file never undoes progress made in this run.
// False when some element held a bad value; that level keeps what it had.
bool PlayerUserInfor::readLevelsInto(const pugi::xml_document& doc, int firstIndex, int endIndex, bool merge) {
    // The caller may pass a full block's end even when the arrays stop earlier; an empty range
    // then counts as a good read.
    endIndex = std::min(endIndex, int(arrLevelScore.size()));
    if (endIndex <= firstIndex) return true;
    // Elements are sorted by index first, so the second pass can also handle levels the file does
    // not mention. The nodes are only handles into doc, which must stay alive until the end.
    std::vector<pugi::xml_node> byIndex(size_t(endIndex - firstIndex));
    for (pugi::xml_node level : Xml::Root(doc).children("Level")) {
        auto i = Xml::AttrInt(level, "iLevel");
        // An element with an unreadable or foreign index is skipped and does not make the file
        // count as bad.
        if (!i || *i < firstIndex || *i >= endIndex) continue;
        pugi::xml_node& slot = byIndex[size_t(*i - firstIndex)];
        if (!slot) slot = level;
    }
    bool allGood = true;
    for (int i = firstIndex; i < endIndex; ++i) {
        const size_t k = size_t(i);
        pugi::xml_node level = byIndex[size_t(i - firstIndex)];
        if (!level) {
            // A full read clears a level the file lacks, while a merge leaves it as it is in
            // memory.
            if (!merge) arrLevelScore[k] = 0, arrStar[k] = 0, arrSynchMark[k] = 0, arrBonusMark[k] = 0;
            continue;
        }
        auto score = Xml::AttrInt(level, "iScore");
        auto star = Xml::AttrInt(level, "iStar");
        auto bonus = Xml::AttrInt(level, "iBonus");
        auto synch = Xml::AttrInt(level, "iSynched");
        // All four values must be readable before one is used, so a level never ends up with parts
        // of two results.
        if (!score || !star || !bonus || !synch) {
            allGood = false;
            continue;
        }
        // Readable values outside the range are pulled in and not treated as bad: a score of -5
        // becomes 0 and 7 stars become 3.
        const int s = int(std::clamp<std::int64_t>(*score, 0, INT_MAX));
        const auto st = std::uint8_t(std::clamp<std::int64_t>(*star, 0, 3));
        // Everything but 0 becomes 1, so taking the larger of two marks below works as a logical
        // or.
        const std::uint8_t b = *bonus != 0, sy = *synch != 0;
        // Stars and synch mark belong to a score and travel with it. If memory has 500 with mark 1
        // and the file has 800 with mark 0, the level becomes 800 with mark 0. On equal scores the
        // higher stars and mark win; on a lower file score only the bonus mark can still change.
        if (!merge || s > arrLevelScore[k]) {
            arrLevelScore[k] = s;
            arrStar[k] = st;
            arrSynchMark[k] = sy;
            arrBonusMark[k] = merge ? std::max(arrBonusMark[k], b) : b;
        } else {
            if (s == arrLevelScore[k]) {
                arrStar[k] = std::max(arrStar[k], st);
                arrSynchMark[k] = std::max(arrSynchMark[k], sy);
            }
            arrBonusMark[k] = std::max(arrBonusMark[k], b);
        }
    }
    return allGood;
}

void PlayerUserInfor::new_readUserLevelWithWorld() {
    const int block = CurrentBlock();
    if (!block) return;
    const std::string& file = names.strXML_UserLevelsScoreBlock[size_t(block - 1)];
    auto read = XMLParser::ReadSaveFile(file, names.strXML_PathToSave, names.bIsEncryp);
    // Nothing was read, so the results in memory stand and no file is written.
    if (read.status == XMLParser::ReadStatus::Missing || read.status == XMLParser::ReadStatus::Unreadable) return;
    const bool good = readLevelsInto(*read.document, kLevelsPerBlock * (block - 1), kLevelsPerBlock * block, true);
    if (!good) {
        Log::Warning("Save file " + file + " holds bad level entries; they keep their values");
        // Must come before the save below, which writes a new file under the same name.
        XMLParser::SetAsideSaveFile(file, names.strXML_PathToSave);
    }
    // A read from the backup is followed by a save as well, so the main file exists again. It
    // holds the merged results, not just what was read.
    if (!good || read.status == XMLParser::ReadStatus::FromBackup) saveLevelBlock(block);
}

// --- UserData.xml ---------------------------------------------------------------------------

bool PlayerUserInfor::save_UserDataToXml() {
    auto doc = loadTemplate("UserData");
    pugi::xml_node root = Xml::Root(*doc);
    setValue(root, "Index_Id", iIndex_Id);
    setValue(root, "Imei_Id", strImei_Id);
    setValue(root, "FB_Id", m_StrId_Fb);
    setValue(root, "UserName", strName);
    setValue(root, "LevelActive", iLevelActive);
    setValue(root, "Star", iStar);
    setValue(root, "Coin", iCoin);
    setValue(root, "Index_Icon", iIndex_Icon);
    setValue(root, "IsCreateOnServer", boolText(bIsCreateOnServer));
    setValue(root, "bIsLoginFacebook", boolText(bIsLoginFacebook));
    setValue(root, "singleBreaker", singleBreaker);
    setValue(root, "rowBreaker", rowBreaker);
    setValue(root, "columnBreaker", columnBreaker);
    setValue(root, "rainbowBreaker", rainbowBreaker);
    setValue(root, "ovenBreaker", ovenBreaker);
    setValue(root, "beginFiveMoves", beginFiveMoves);
    setValue(root, "beginRainbow", beginRainbow);
    setValue(root, "beginBombBreaker", beginBombBreaker);
    setValue(root, "UserLevelRank", m_iUserLevelRank);
    setValue(root, "UserCoinRank", m_iUserCoinRank);
    setValue(root, "UserStarRank", m_iUserStarRank);
    return XMLParser::SaveXMLToPath(*doc, names.strXML_UserData, names.strXML_PathToSave, names.bIsEncryp);
}

// Returns true only when UserData.xml or its backup was read. With bIsConverting the level blocks
// are left out, because the conversion fills the levels from the older file.
bool PlayerUserInfor::new_readUserData(bool bIsConverting) {
    const std::string& file = names.strXML_UserData;
    auto read = XMLParser::ReadSaveFile(file, names.strXML_PathToSave, names.bIsEncryp);
    if (read.status == XMLParser::ReadStatus::Missing) return false;
    if (read.status == XMLParser::ReadStatus::Unreadable) {
        // The level results are in their own file and must not be lost with this one.
        if (!bIsConverting) new_readUserLevelWithWorld();
        return false;
    }
    // Makes strId_Fb store without saving until the whole record is in, so it has to be set before
    // FB_Id is read.
    bReadingDataFromFile = true;
    FieldReader r{Xml::Root(*read.document), file};
    r.Int("Index_Id", iIndex_Id);
    r.Text("Imei_Id", strImei_Id);
    std::string fb;
    if (r.Text("FB_Id", fb)) strId_Fb(fb);
    r.Text("UserName", strName);
    r.Int("LevelActive", iLevelActive);
    r.Int("Star", iStar);
    r.Int("Coin", iCoin);
    r.Int("Index_Icon", iIndex_Icon);
    r.Bool("IsCreateOnServer", bIsCreateOnServer);
    // Read after FB_Id, so a valid value here replaces the login state that strId_Fb derived from
    // the id.
    r.Bool("bIsLoginFacebook", bIsLoginFacebook);
    r.Int("singleBreaker", singleBreaker);
    r.Int("rowBreaker", rowBreaker);
    r.Int("columnBreaker", columnBreaker);
    r.Int("rainbowBreaker", rainbowBreaker);
    r.Int("ovenBreaker", ovenBreaker);
    r.Int("beginFiveMoves", beginFiveMoves);
    r.Int("beginRainbow", beginRainbow);
    r.Int("beginBombBreaker", beginBombBreaker);
    r.Int("UserLevelRank", m_iUserLevelRank);
    r.Int("UserCoinRank", m_iUserCoinRank);
    r.Int("UserStarRank", m_iUserStarRank);
    // A level count outside the level space would name no world and stop every level save.
    iLevelActive = std::clamp(iLevelActive, 0, names.MAX_LEVEL);
    // Set aside before saving, as the save reuses the name. The new file holds the good values
    // read plus what memory had for the bad ones.
    if (r.bad) XMLParser::SetAsideSaveFile(file, names.strXML_PathToSave);
    if (r.bad || read.status == XMLParser::ReadStatus::FromBackup) save_UserDataToXml();

    link->SET_AvatarFor_Me(*this);
    // Once read, later Facebook changes save the file and tell the server again.
    bReadingDataFromFile = false;
    if (!bIsConverting) new_readUserLevelWithWorld();
    return true;
}

bool PlayerUserInfor::save_AllData_pMe() {
    bool ok = save_UserDataToXml();
    // The level save stands first in the expression, so it runs even when UserData.xml failed; the
    // result is true only if both were written.
    return new_save_UserLevelToXmlWithWorld() && ok;
}

// --- The older one-file save ----------------------------------------------------------------

bool PlayerUserInfor::old_readUserDataAndLevel() {
    const std::string& file = names.strXML_UserLevelsScore;
    if (!XMLParser::FileExistsInDirectory(file, names.strXML_PathToSave, true)) return false;
    // Read without moving it: a file that fails now is tried again at the next start.
    auto doc = XMLParser::ParseXML(file, XMLParser::FileLocation::PersistantResource, names.bIsEncryp,
                                   names.strXML_PathToSave);
    if (!doc) {
        Log::Error("Older save file " + file + " is unreadable; it is kept for the next start");
        return false;
    }
    // Reads all levels at once and without merging, so the older file replaces what memory holds.
    if (!readLevelsInto(*doc, 0, int(arrLevelScore.size()), false))
        Log::Warning("Older save file " + file + " holds bad level entries; they read as 0");
    // Added up from the levels just read, which replaces the total taken from UserData.xml and
    // makes it agree with the stars of each level.
    int total = 0;
    for (std::uint8_t s : arrStar) total += s;
    iStar = total;
    return true;
}

// One nonzero value of the four is enough, so a level with only a bonus mark also keeps its block.
// A block past the last level holds nothing.
bool PlayerUserInfor::blockHoldsResults(int block) const {
    const int end = std::min(kLevelsPerBlock * block, int(arrLevelScore.size()));
    for (int i = kLevelsPerBlock * (block - 1); i < end; ++i) {
        const size_t k = size_t(i);
        if (arrLevelScore[k] || arrStar[k] || arrBonusMark[k] || arrSynchMark[k]) return true;
    }
    return false;
}

bool PlayerUserInfor::convertDataFromOldUser() {
    Log::Debug("---------------------> START call convert data xml <----------------------------");
    // Runs first because iLevelActive from here helps decide which blocks are written below. Its
    // result is not needed: with no UserData.xml the fields keep their present values.
    new_readUserData(true);
    if (!old_readUserDataAndLevel()) return false;
    bool ok = save_UserDataToXml();
    // Block 1 is written in any case. Block 2 follows once iLevelActive is above 1000; at exactly
    // 1000 it is written only if it holds a result.
    ok = saveLevelBlock(1) && ok;
    // A block beyond the active level is written too when it holds any result, since the
    // old file that has it is deleted next.
    for (int b = 2; b <= kBlocks; ++b)
        if (iLevelActive > kLevelsPerBlock * (b - 1) || blockHoldsResults(b)) ok = saveLevelBlock(b) && ok;
    // Until every new file is written, the older one may be the only complete copy. Keeping it
    // after a failure lets the conversion run again.
    if (ok) {
        Log::Debug("----------------------- Call Delete File");
        ok = XMLParser::DeleteFile(names.strXML_UserLevelsScore, names.strXML_PathToSave, true);
    } else {
        Log::Error("Older save kept: the converted files could not all be written");
    }
    // Sent whether or not the files were written, since the converted record is complete in
    // memory.
    link->SVF_UpdateUserInfor_AllInforUser(*this);
    return ok;
}

// --- DeviceSetting.xml ----------------------------------------------------------------------

namespace {

// Returns the value passed in whenever the file gives no usable one, so a caller can assign the
// result straight back to its field.
int readDeviceSetting(const SaveFileNames& names, const char* element, int field) {
    auto read = XMLParser::ReadSaveFile(names.strXML_DeviceSetting, names.strXML_PathToSave, names.bIsEncryp);
    if (!read.document) return field;
    auto v = Xml::AttrInt(Xml::Root(*read.document).child(element), "value");
    if (!v || *v < INT_MIN || *v > INT_MAX) {
        Log::Warning("Save file " + names.strXML_DeviceSetting + ": " + element + " is not a number");
        return field;
    }
    return int(*v);
}

}  // namespace

// Each call reads the file again and overwrites iMusic, so a change that has not been saved is
// lost here if the file holds a valid value. SoundSetting does the same with iSound.
int PlayerUserInfor::MusicSetting() { return iMusic = readDeviceSetting(names, "Music", iMusic); }

int PlayerUserInfor::SoundSetting() { return iSound = readDeviceSetting(names, "Sound", iSound); }

// Both values are written from memory, so changing only one needs the other to have been read
// before; otherwise its initial value replaces the stored one.
bool PlayerUserInfor::save_MusicSoundSetting() {
    auto doc = loadTemplate("DeviceSetting");
    pugi::xml_node root = Xml::Root(*doc);
    setValue(root, "Sound", iSound);
    setValue(root, "Music", iMusic);
    return XMLParser::SaveXMLToPath(*doc, names.strXML_DeviceSetting, names.strXML_PathToSave, names.bIsEncryp);
}
