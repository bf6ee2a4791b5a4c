/*
 * Declares sample elements that exercise component streaming without any drawing or behaviour of
 * their own. TSample keeps plain values behind getters and setters, and its two public flags and
 * shared name list let a test observe the loading sequence. TSampleGrid owns a TSampleRows
 * collection, which in turn owns its TSampleRow items, so nested objects and links from inside a
 * collection can be covered as well.
 */
#pragma once

#include "platform/GraphicControl.h"

#include <QPointer>
#include <QStringList>
#include <memory>

// The order must match the name list given for "Mode" in the property table.
enum TSampleMode { smFirst, smSecond, smThird };

// An element with one property of each kind a component stream carries.
class TSample : public TGraphicControl {
    Q_OBJECT
public:
    explicit TSample(QObject* owner, QWidget* stage = nullptr);
    const PropertyTable& Properties() const override;

    long double Number() const { return number_; }
    void SetNumber(long double value) { number_ = value; }
    QString Text() const { return text_; }
    void SetText(const QString& value) { text_ = value; }
    QString Wide() const { return wide_; }
    void SetWide(const QString& value) { wide_ = value; }
    int Count() const { return count_; }
    // Also notes whether the sample was loading when the value arrived.
    void SetCount(int value);
    TColor Shade() const { return shade_; }
    void SetShade(TColor value) { shade_ = value; }
    qint64 Big() const { return big_; }
    void SetBig(qint64 value) { big_ = value; }
    quint8 Letter() const { return letter_; }
    void SetLetter(quint8 value) { letter_ = value; }
    quint32 Style() const { return style_; }
    void SetStyle(quint32 value) { style_ = value; }
    TSampleMode Mode() const { return mode_; }
    void SetMode(TSampleMode value) { mode_ = value; }
    bool Flag() const { return flag_; }
    void SetFlag(bool value) { flag_ = value; }
    QObject* Link() const { return link_; }
    void SetLink(QObject* value) { link_ = value; }
    QString OnPing() const { return onPing_; }
    void SetOnPing(const QString& value) { onPing_ = value; }
    // The sample keeps ownership; callers change the object in place.
    TStrings* Lines() const { return lines_.get(); }
    TPicture* Picture() const { return picture_.get(); }
    const StreamValue& Extra() const { return extra_; }
    void SetExtra(const StreamValue& value) { extra_ = value; }

    Q_INVOKABLE void Ping() {}
    void Loaded() override;

    // Names of the samples in the order they were told loading is done.
    static QStringList& loadedOrder();
    bool sawLinkWhenLoaded = false;
    bool wasLoadingWhileRead = false;

private:
    long double number_ = 0;
    QString text_, wide_;
    int count_ = 0;
    TColor shade_ = Colors::clWhite;
    qint64 big_ = 0;
    quint8 letter_ = 0;
    quint32 style_ = 0;
    TSampleMode mode_ = smFirst;
    bool flag_ = false;
    // QPointer turns null when the target is destroyed, so Link() does not dangle.
    QPointer<QObject> link_;
    QString onPing_;
    std::unique_ptr<TStrings> lines_;
    std::unique_ptr<TPicture> picture_;
    StreamValue extra_;
};

// A collection item: not an element, so it has neither an owner nor a stage.
class TSampleRow : public TPersistent {
public:
    const PropertyTable& Properties() const override;
    QString Caption() const { return caption_; }
    void SetCaption(const QString& value) { caption_ = value; }
    QObject* Link() const { return link_; }
    void SetLink(QObject* value) { link_ = value; }

private:
    QString caption_;
    QPointer<QObject> link_;
};

class TSampleRows : public TCollection {
public:
    const PropertyTable& Properties() const override;
    int Count() const override { return int(rows_.size()); }
    // The index is not checked and must lie in 0 to Count() - 1.
    const TSampleRow& Item(int index) const override { return *rows_[size_t(index)]; }
    // The reference stays valid while further rows are added, since only the pointers move when
    // the vector grows. Clear() ends it.
    TSampleRow& Add() override { return *rows_.emplace_back(std::make_unique<TSampleRow>()); }
    void Clear() override { rows_.clear(); }

private:
    std::vector<std::unique_ptr<TSampleRow>> rows_;
};

// An element holding a collection.
class TSampleGrid : public TGraphicControl {
    Q_OBJECT
public:
    explicit TSampleGrid(QObject* owner, QWidget* stage = nullptr) : TGraphicControl(owner, stage) {}
    const PropertyTable& Properties() const override;
    TSampleRows* Rows() const { return rows_.get(); }

private:
    // Created with the grid, so Rows() is not null even before anything is read.
    std::unique_ptr<TSampleRows> rows_ = std::make_unique<TSampleRows>();
};

// Registers the element classes and the samples.
void registerSampleClasses();
