#pragma once

#include <QDialog>
#include <memory>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TDsnStage;
class TMultilanguage;

// The change-card window ("修改卡证件样式"): reads the front and back of a card file for a
// look, so that the card editor can put that card into a free-layout position. Only a card
// read whole, and opened with its password where it has one, is handed over.
class TPrintFreeChageStyleFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintFreeChageStyleFrm(QWidget* parent = nullptr);
    ~TPrintFreeChageStyleFrm() override;

    // The file read when the window is shown (the group box's hint).
    void SetFileName(const QString& fileName);
    // Reads a card file into the two stages; anything but a whole card leaves them as they were
    // (an older format empties them).
    void LoadCardFile(const QString& fileName);
    // A card was read whole and is on the stages.
    bool Loaded() const { return loaded_; }
    void RBFrontClick();
    void XPButton1Click();

    QGroupBox* gpFileName;
    QScrollArea* ScrollBox;
    TDsnStage *DsnStage = nullptr, *DsnStage_Back = nullptr;
    QRadioButton *RBFront, *RBBack;
    QPushButton *XPButton1, *btnOK, *btnCancel;
    TMultilanguage* Multilanguage;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A fresh owner with the three stages of a card.
    void newCard();
    void placeStages();

    std::unique_ptr<QWidget> card_; // owner of the stages' elements
    QWidget* stageArea_;
    bool loaded_ = false;
    bool shownOnce_ = false;
};

// The change-card window while it is open.
extern TPrintFreeChageStyleFrm* PrintFreeChageStyleFrm;
