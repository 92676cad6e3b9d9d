// RankingLayer: the ranking screen, with the achievement list (claim the rewards of done tasks) and the ranking
// board. There is no server: a fixed curve maps a total score to a rank from 1 to 5001 and a rank back to the score
// shown for it, and the rows around the player are made-up rivals with random names. The formulas are static
// because the ranking-climb screen and the name dialog use them too. Building the board stores the player's rank.
#pragma once

#include "UI/UILayout.h"

#include "engine/scene/Layer.h"

#include <array>
#include <list>
#include <string>
#include <vector>

namespace engine::ui {
class ImageView;
class ListView;
class Text;
} // namespace engine::ui

struct RankingInfo {
    int rank = 0;
    int score = 0;
    std::string name;
};

class RankingLayer : public engine::Layer {
public:
    static constexpr int kLowestRank = 5001;
    static constexpr int kRowCount = 9;
    static constexpr int kClaimButtonTag = 888;

    ENGINE_CREATE_FUNC(RankingLayer)
    RankingLayer() = default;
    ~RankingLayer() override;
    bool init() override;

    void SetMyScore(int score);
    void Init();
    void LoadRankingInfo();
    void ShowRankingInfo();
    void ShowRewardInfo();
    void LoadRewardInfo();
    void Tick(float dt);
    void ReceiveCallback(engine::Ref* sender, ui_layout::TouchEventType type, int taskId);
    void CloseCallback(engine::Ref* sender, ui_layout::TouchEventType type);
    void ClickRewardCallback(engine::Ref* sender, ui_layout::TouchEventType type);
    void ClickRankingCallback(engine::Ref* sender, ui_layout::TouchEventType type);
    void SelectedItemEvent(engine::Ref* sender, int type);

    // The rank of a total score: 1 to 10 from the top-ten scores, then the inverted curve, 5001 at 800 or less.
    static int CalcMyRankingWithMyScore(int score);
    // The score shown for a rank; ranks below 1 read as rank 1.
    static int CalcScore(int rank);
    // A rival's name: now and then a first name, mostly a lower-case tag with digits, at most 12 characters.
    static std::string RandomOtherName();
    // A first name proposed to the player, two times in three a female one.
    static std::string RandomMyName();

    // The rank shown in board row 0..8 around the player's own rank.
    int CalcRanking(int row) const;

    int GetMyRanking() const { return m_nMyRanking; }
    const std::vector<RankingInfo*>& GetRows() const { return m_vecRankingInfo; }
    const std::list<engine::ui::Widget*>& GetItems() const { return m_listItems; }
    engine::ui::ListView* GetListView() const { return m_pListView; }
    engine::ui::Text* GetRowText(const char* kind, int row) const;
    engine::ui::ImageView* GetRankBadge(int row) const { return m_arrRankBadge[row]; }
    engine::ui::ImageView* GetMedal(int row) const { return m_arrMedal[row]; }
    engine::ui::ImageView* GetRowImage(int row) const { return m_arrRowImage[row]; }
    engine::ui::ImageView* GetRewardTab() const { return m_pRewardTab; }
    engine::ui::ImageView* GetRankingTab() const { return m_pRankingTab; }
    bool IsClaimPending() const { return m_bClaimPending; }

protected:
    void deleteRows();
    void showBoard(bool board);
    engine::ui::Widget* makeRewardItem(int taskId, const char* name, const char* description, int rewardType,
                                       int rewardAmount);

    std::list<engine::ui::Widget*> m_listItems;
    int m_nPendingClaim = -1;
    bool m_bClaimPending = false;
    int m_nMyRanking = kLowestRank;
    int m_nMyScore = -1;
    bool m_bReloadPending = false;
    std::vector<RankingInfo*> m_vecRankingInfo;
    engine::ui::ImageView* m_pRewardTab = nullptr;
    engine::ui::ImageView* m_pRankingTab = nullptr;
    engine::ui::ListView* m_pListView = nullptr;
    engine::ui::ImageView* m_pBoard = nullptr;
    std::array<engine::ui::ImageView*, 3> m_arrMedal{};
    std::array<engine::ui::ImageView*, kRowCount> m_arrRowImage{};
    std::array<engine::ui::ImageView*, kRowCount> m_arrRankBadge{};
    std::array<engine::ui::Text*, kRowCount> m_arrRankText{};
    std::array<engine::ui::Text*, kRowCount> m_arrNameText{};
    std::array<engine::ui::Text*, kRowCount> m_arrScoreText{};
};

// Row names pass through here on their way to a label; the names are already UTF-8.
const char* G2U(const char* text);
