/*
 * Spells out the paths of the sheets and layouts to prepare, plus the hint texts. Runs of numbered
 * files come from addNumbered(), and the rest are listed by name between them, so each list's
 * order is the order of the calls that build it. Each public function builds its list on the first
 * call and hands back the same one afterwards. The totals must agree with the k...Count constants
 * in the header, which are written by hand and not derived from these lists.
 */
#include "scenes/PreloadLists.h"

#include <cstdio>

namespace preload {
namespace {

// prefix + two-digit number + suffix, for each number of first..last.
void addNumbered(std::vector<std::string>& list, const char* prefix, int first, int last,
                 const char* suffix) {
    // Both ends are included, so 0..14 gives 15 entries, and a last below first adds nothing.
    for (int n = first; n <= last; ++n) {
        char number[8];
        // Two digits is a minimum width: 7 becomes "07" and 12 stays "12". The buffer has room for
        // seven characters and the terminator.
        std::snprintf(number, sizeof number, "%02d", n);
        list.push_back(std::string(prefix) + number + suffix);
    }
}

// Slots the game's content may take over later; until then they hold plain content.
void addSpares(std::vector<std::string>& list, const char* prefix, int count, const char* suffix) {
    // Spares are numbered from 01, so the count is also the last number: 22 gives 01..22.
    addNumbered(list, prefix, 1, count, suffix);
}

// Adds up to 6 named effects + 22 spares + 30 monsters + 9 interface + 9 heroes = 76, which is
// kSheetCount. Adding or dropping an entry means changing that constant too.
std::vector<std::string> makeSheets() {
    std::vector<std::string> list = {
        "Img_Effect/eff_gold.plist",  "Img_Effect/eff_hit.plist",    "Img_Effect/eff_monster.plist",
        "Img_Effect/eff_slash.plist", "Img_Effect/eff_sishen.plist", "Img_Effect/eff_main.plist",
    };
    addSpares(list, "Img_Effect/eff_spare_", 22, ".plist");
    addNumbered(list, "Img_Kaijyuu/gs_", 1, 30, ".plist");
    list.insert(list.end(), {
                                "Img_UI/gem.plist",
                                "Img_UI/help.plist",
                                "Img_UI/menu_button.plist",
                                "Img_UI/main_ui.plist",
                                "Img_UI/menu_levelup.plist",
                                "Img_UI/skill.plist",
                                "Img_UI/menu_head.plist",
                                "Img_UI/iteam.plist",
                                "Img_UI/panel.plist",
                            });
    // Numbering starts at 00 here, so 0..8 is nine sheets.
    addNumbered(list, "Img_Solvarn/sv_", 0, 8, ".plist");
    return list;
}

// Adds up to 1 main + 15 help + 30 monsters + 27 panels (5 named, 22 spare) + 42 effects + 9
// heroes = 124, which is kLayoutCount.
std::vector<std::string> makeLayouts() {
    std::vector<std::string> list = {"Scene_main.csb"};
    addNumbered(list, "Obj_help_csd/Layer_help_", 0, 14, ".csb");
    addNumbered(list, "Obj_Kaijyuu_csd/gs_", 1, 30, ".csb");
    list.insert(list.end(), {
                                "Obj_Layer_csd/Layer_loading.csb",
                                "Obj_Layer_csd/Layer_open.csb",
                                "Obj_Layer_csd/Layer_about.csb",
                                "Obj_Layer_csd/Layer_get.csb",
                                "Obj_Layer_csd/Layer_kefu.csb",
                            });
    addSpares(list, "Obj_Layer_csd/Layer_spare_", 22, ".csb");
    list.insert(list.end(), {
                                "Obj_Node_eff/Node_loading_01.csb",
                                "Obj_Node_eff/Node_loading_02.csb",
                                "Obj_Node_eff/Node_gold.csb",
                                "Obj_Node_eff/Node_die.csb",
                                "Obj_Node_eff/Node_shuaguai.csb",
                                "Obj_Node_eff/Node_hit.csb",
                                "Obj_Node_eff/Node_sishen.csb",
                            });
    addNumbered(list, "Obj_Node_eff/Node_sv_eff_", 1, 8, ".csb");
    list.push_back("Obj_Node_eff/Node_sv_eff_01_01.csb");
    // Five skeletons, 00..04; with the named nodes, the numbered runs and the 4 spares they make
    // the 42 effect layouts: 7 + 8 + 1 + 5 + 9 + 8 + 4.
    addNumbered(list, "Obj_Node_eff/Skeleton_sv_eff_00_", 0, 4, ".csb");
    list.insert(list.end(), {
                                "Obj_Node_eff/Node_baoxiang.csb",
                                "Obj_Node_eff/Node_boooom.csb",
                                "Obj_Node_eff/Node_kuangbao.csb",
                                "Obj_Node_eff/Node_atkup.csb",
                                "Obj_Node_eff/Node_sanbeisu.csb",
                                "Obj_Node_eff/Node_sv_eff_99.csb",
                                "Obj_Node_eff/Node_bossbutton.csb",
                                "Obj_Node_eff/Node_num.csb",
                                "Obj_Node_eff/Node_touxiang.csb",
                            });
    addNumbered(list, "Obj_Node_eff/Node_sv_name_", 1, 8, ".csb");
    addSpares(list, "Obj_Node_eff/Node_spare_", 4, ".csb");
    addNumbered(list, "Obj_Node_Solvarn/Node_sv_", 1, 8, ".csb");
    list.push_back("Obj_Node_Solvarn/Skeleton_sv_00.csb");
    return list;
}

}  // namespace

const std::vector<std::string>& sheets() {
    // A function-local static is built once, on the first call, so the returned reference stays
    // valid until the program exits.
    static const std::vector<std::string> list = makeSheets();
    return list;
}

const std::vector<std::string>& layouts() {
    static const std::vector<std::string> list = makeLayouts();
    return list;
}

// Holds 13 texts, matching kHintCount; a new hint needs the constant raised with it.
const std::vector<std::string>& loadingHints() {
    static const std::vector<std::string> hints = {
        "离线奖励有时间限制，不会无限增加哦", "突破英雄可以获得更高的伤害",
        "BOSS关打不过去，试试卷轴道具吧",     "每天的在线奖励十分丰厚哦",
        "滑过地上的金币就能把它们收起来",     "主角升级可以解锁强大的主动技能",
        "雇佣更多英雄，离线时也能赚取金币",   "把宝石镶嵌到宝石槽里可以获得加成",
        "四颗同级宝石可以合成更高一级的宝石", "完成每日任务可以领取宝石精华",
        "连续登录七天，礼物一天比一天好",     "月卡和终身卡让离线收益更多更久",
        "成就达成后记得去领取永久加成",
    };
    return hints;
}

}  // namespace preload
