/*
 * Copies the printable elements of a design stage into a panel and refills them for each record.
 * CloneStage writes the elements to one stream and reads it twice: elements_ is bound and drawn,
 * designed_ stays as designed. Both lists are matched by index, so code that changes one must
 * change the other alike. Binding passes over an element whose designed entry is null.
 */
#include "printing/PrintPanel.h"

#include "cardfile/ComponentStream.h"
#include "elements/ElementPrinting.h"
#include "elements/VemtuGDIImage.h"
#include "platform/DsnStage.h"

namespace {

// Elements named so are a design aid: they are never printed.
bool isDesignGrid(const TGraphicControl& element) {
    // The whole name is compared in upper case: "MyGrid" is left out, "MyGrid2" is printed.
    const QString name = element.Name().toUpper();
    return name == QStringLiteral("MYGRID") || name == QStringLiteral("MYGRID_BACK");
}

} // namespace

TPrintPanel::TPrintPanel(QWidget* parent) : QWidget(parent) {}

TPrintPanel::~TPrintPanel() = default;

// The elements are deleted here; the designed copies go with their holder, so their list is
// emptied first.
void TPrintPanel::Clear() {
    qDeleteAll(elements_);
    elements_.clear();
    designed_.clear();
    designedHolder_.reset();
}

void TPrintPanel::CloneStage(const TDsnStage& stage) {
    Clear();
    resize(stage.Width(), stage.Height());
    color_ = stage.Color();
    tag_ = stage.Tag();
    cloneElements(stage);
    addBackground(stage);
}

// The stream's root is the owner of the last printable element that has one, else the stage
// itself.
void TPrintPanel::cloneElements(const TDsnStage& stage) {
    QList<const TGraphicControl*> printable;
    const QObject* root = &stage;
    for (const TGraphicControl* element : stage.findChildren<TGraphicControl*>(Qt::FindDirectChildrenOnly))
        if (element->Tag() != -1 && !isDesignGrid(*element) && ElementPrinting::IsPrintable(*element)) {
            printable.append(element);
            if (element->Owner())
                root = element->Owner();
        }
    if (printable.isEmpty())
        return;
    const QByteArray stream = ComponentStream::writeElements(printable, *root);
    designedHolder_ = std::make_unique<QWidget>();
    try {
        elements_ += ComponentStream::readElementList(stream, *this, *this).elements;
        designed_ += ComponentStream::readElementList(stream, *designedHolder_, *designedHolder_).elements;
    } catch (const StreamError&) {
        // Keeps what was read completely.
    }
    // If the second read failed, null entries fill the gap: those elements print as designed
    // instead of Bind indexing past the end.
    while (designed_.size() < elements_.size())
        designed_.append(nullptr);
}

void TPrintPanel::addBackground(const TDsnStage& stage) {
    if (stage.Tag() == -1 || !stage.IsFillPic())
        return;
    auto* background = new TVemtuGDIImage(this);
    background->SetParent(this);
    background->lower();
    background->SetPicture(*stage.Picture());
    background->SetStretch(true);
    background->SetBounds(0, 0, stage.Width(), stage.Height());
    // Going first in both lists keeps the pairs aligned and draws the picture beneath the
    // elements.
    elements_.prepend(background);
    designed_.prepend(nullptr);
}

void TPrintPanel::Bind(TBindingValues& values) {
    for (int i = 0; i < elements_.size(); ++i)
        if (designed_[i])
            ElementPrinting::Bind(*elements_[i], *designed_[i], values);
}

// Elements other than codes keep whatever an earlier Bind gave them.
QStringList TPrintPanel::BindCodes(TBindingValues& values) {
    for (int i = 0; i < elements_.size(); ++i)
        if (designed_[i] && ElementPrinting::IsCode(*elements_[i]))
            ElementPrinting::Bind(*elements_[i], *designed_[i], values);
    return CodeErrors();
}

QStringList TPrintPanel::CodeErrors() const {
    QStringList errors;
    for (TGraphicControl* element : elements_)
        if (const QString error = ElementPrinting::CodeError(*element); !error.isEmpty())
            errors << error;
    return errors;
}
