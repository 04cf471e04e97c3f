/*
 * Reads and writes control properties by name through tables of getter and setter functions. Kinds
 * builds the table once; KindOf finds a control's entry from its Qt class name, and GetProp and
 * SetProp look the property up there and call its function. Setters of numbers and Booleans
 * convert the value with the PropAs functions and pass the current value as fallback, so
 * unreadable input sets what was already there. Components uses the same table to decide which
 * children of a window count, and orders them by the numbers StampCreation gave them.
 */
#include "platform/ui/ControlProps.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include <QMetaObject>
#include <algorithm>
#include <cstring>

// The alternatives are tried in turn, so the last line can only meet a QString and std::get does
// not throw there.
int64_t PropAsInteger(const TPropValue& v, int64_t def)
{
    if (auto* i = std::get_if<int64_t>(&v))
        return *i;
    if (auto* b = std::get_if<bool>(&v))
        return *b ? 1 : 0;
    // The bounds lie just inside the int64_t range of about 9.22e18, because converting a larger
    // float is undefined. Rounding follows the current mode, by default half to even: 2.5 gives 2
    // and 3.5 gives 4. NaN and infinities give def.
    if (auto* f = std::get_if<Extended>(&v))
        return std::isfinite(*f) && *f > -9.2e18L && *f < 9.2e18L ? static_cast<int64_t>(std::nearbyint(*f)) : def;
    int64_t out;
    return TryStrToInt64(std::get<QString>(v).toStdString(), out) ? out : def;
}

bool PropAsBoolean(const TPropValue& v, bool def)
{
    if (auto* b = std::get_if<bool>(&v))
        return *b;
    if (auto* s = std::get_if<QString>(&v)) {
        // Only the two words are settled here, with blanks and case ignored. Other text goes on to
        // the integer reading, where 2 gives true and unreadable text gives def.
        const QString t = s->trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    // A float is rounded on the way, so 0.4 reads as false and 0.6 as true.
    return PropAsInteger(v, def ? 1 : 0) != 0;
}

Extended PropAsFloat(const TPropValue& v, Extended def)
{
    if (auto* f = std::get_if<Extended>(&v))
        return *f;
    if (auto* i = std::get_if<int64_t>(&v))
        return static_cast<Extended>(*i);
    if (auto* b = std::get_if<bool>(&v))
        return *b ? 1 : 0;
    Extended out;
    return TryStrToFloat(std::get<QString>(v).toStdString(), out) ? out : def;
}

QString PropAsText(const TPropValue& v)
{
    if (auto* s = std::get_if<QString>(&v))
        return *s;
    if (auto* i = std::get_if<int64_t>(&v))
        return QString::number(*i);
    if (auto* b = std::get_if<bool>(&v))
        return *b ? QStringLiteral("1") : QStringLiteral("0");
    return QString::fromStdString(FloatToStr(std::get<Extended>(v)));
}

const TPropDesc* TKindDesc::Find(std::string_view name) const
{
    // name need not end in a zero byte, so its length is compared first and bounds the comparison.
    // Without the length test the name Min would match MinValue. Case is ignored here, unlike in
    // KindByName, and the result points into Props.
    for (const TPropDesc& p : Props)
        if (name.size() == std::strlen(p.Name) && qstrnicmp(p.Name, name.data(), name.size()) == 0)
            return &p;
    return nullptr;
}

namespace {

// Unchecked cast: T has to be the object's class or a base of it. A descriptor's Get and Set may
// therefore be called only on an object for which KindOf gives that descriptor.
template <class T>
T* As(QObject* o)
{
    return static_cast<T*>(o);
}

QWidget* W(QObject* o) { return static_cast<QWidget*>(o); }

// --- the generic keys -------------------------------------------------------

TPropDesc Align()
{
    // ControlAlign supplies the fallback, so text that is no number sets the present alignment
    // again. The other numeric and Boolean setters follow the same pattern.
    return {"Align", TPropType::Integer, TPropGroup::Generic,
            [](QObject* o) -> TPropValue { return int64_t(ControlAlign(W(o))); },
            [](QObject* o, const TPropValue& v) { SetControlAlign(W(o), int(PropAsInteger(v, ControlAlign(W(o))))); }};
}

TPropDesc Enabled()
{
    return {"Enabled", TPropType::Boolean, TPropGroup::Generic,
            [](QObject* o) -> TPropValue { return ControlEnabled(W(o)); },
            [](QObject* o, const TPropValue& v) { SetControlEnabled(W(o), PropAsBoolean(v, ControlEnabled(W(o)))); }};
}

TPropDesc Visible()
{
    return {"Visible", TPropType::Boolean, TPropGroup::Generic,
            [](QObject* o) -> TPropValue { return ControlVisible(W(o)); },
            [](QObject* o, const TPropValue& v) { SetControlVisible(W(o), PropAsBoolean(v, ControlVisible(W(o)))); }};
}

template <class T>
TPropDesc Checked()
{
    return {"Checked", TPropType::Boolean, TPropGroup::Generic,
            [](QObject* o) -> TPropValue { return As<T>(o)->Checked(); },
            [](QObject* o, const TPropValue& v) { As<T>(o)->SetChecked(PropAsBoolean(v, As<T>(o)->Checked())); }};
}

template <class T>
TPropDesc ReadOnly()
{
    return {"ReadOnly", TPropType::Boolean, TPropGroup::Generic,
            [](QObject* o) -> TPropValue { return As<T>(o)->ReadOnly(); },
            [](QObject* o, const TPropValue& v) { As<T>(o)->SetReadOnly(PropAsBoolean(v, As<T>(o)->ReadOnly())); }};
}

template <class T>
TPropDesc Text()
{
    return {"Text", TPropType::Text, TPropGroup::Generic,
            [](QObject* o) -> TPropValue { return As<T>(o)->Text(); },
            [](QObject* o, const TPropValue& v) { As<T>(o)->SetText(PropAsText(v)); }};
}

template <class T>
TPropDesc Caption()
{
    return {"Caption", TPropType::Text, TPropGroup::Generic,
            [](QObject* o) -> TPropValue { return As<T>(o)->Caption(); },
            [](QObject* o, const TPropValue& v) { As<T>(o)->SetCaption(PropAsText(v)); }};
}

template <class T>
TPropDesc ItemIndex()
{
    return {"ItemIndex", TPropType::Integer, TPropGroup::ItemIndex,
            [](QObject* o) -> TPropValue { return int64_t(As<T>(o)->ItemIndex()); },
            [](QObject* o, const TPropValue& v) { As<T>(o)->SetItemIndex(int(PropAsInteger(v, As<T>(o)->ItemIndex()))); }};
}

TPropDesc FontName()
{
    return {"FontName", TPropType::Text, TPropGroup::Kind,
            [](QObject* o) -> TPropValue { return WidgetFontName(W(o)); },
            [](QObject* o, const TPropValue& v) { SetWidgetFontName(W(o), PropAsText(v)); }};
}

TPropDesc FontHeight()
{
    return {"FontHeight", TPropType::Integer, TPropGroup::Kind,
            [](QObject* o) -> TPropValue { return int64_t(WidgetFontHeight(W(o))); },
            [](QObject* o, const TPropValue& v) {
                SetWidgetFontHeight(W(o), int(PropAsInteger(v, WidgetFontHeight(W(o)))));
            }};
}

// --- numeric edit -----------------------------------------------------------

using CE = TRxCalcEdit;

std::vector<TPropDesc> CalcEditProps()
{
    return {
        Align(),
        Enabled(),
        Visible(),
        ReadOnly<CE>(),
        {"ZeroEmpty", TPropType::Boolean, TPropGroup::Generic,
         [](QObject* o) -> TPropValue { return As<CE>(o)->ZeroEmpty(); },
         [](QObject* o, const TPropValue& v) { As<CE>(o)->SetZeroEmpty(PropAsBoolean(v, As<CE>(o)->ZeroEmpty())); }},
        Text<CE>(),
        {"Value", TPropType::Float, TPropGroup::Generic,
         [](QObject* o) -> TPropValue { return As<CE>(o)->Value(); },
         [](QObject* o, const TPropValue& v) { As<CE>(o)->SetValue(PropAsFloat(v, As<CE>(o)->Value())); }},
        {"MinValue", TPropType::Float, TPropGroup::Generic,
         [](QObject* o) -> TPropValue { return As<CE>(o)->MinValue(); },
         [](QObject* o, const TPropValue& v) { As<CE>(o)->SetMinValue(PropAsFloat(v, As<CE>(o)->MinValue())); }},
        {"MaxValue", TPropType::Float, TPropGroup::Generic,
         [](QObject* o) -> TPropValue { return As<CE>(o)->MaxValue(); },
         [](QObject* o, const TPropValue& v) { As<CE>(o)->SetMaxValue(PropAsFloat(v, As<CE>(o)->MaxValue())); }},
        {"DisplayFormat", TPropType::Text, TPropGroup::Generic,
         [](QObject* o) -> TPropValue { return As<CE>(o)->DisplayFormat(); },
         [](QObject* o, const TPropValue& v) { As<CE>(o)->SetDisplayFormat(PropAsText(v)); }},
        {"DecimalPlaces", TPropType::Integer, TPropGroup::Generic,
         [](QObject* o) -> TPropValue { return int64_t(As<CE>(o)->DecimalPlaces()); },
         [](QObject* o, const TPropValue& v) {
             As<CE>(o)->SetDecimalPlaces(int(PropAsInteger(v, As<CE>(o)->DecimalPlaces())));
         }},
        {"CheckOnExit", TPropType::Boolean, TPropGroup::Generic,
         [](QObject* o) -> TPropValue { return As<CE>(o)->CheckOnExit(); },
         [](QObject* o, const TPropValue& v) { As<CE>(o)->SetCheckOnExit(PropAsBoolean(v, As<CE>(o)->CheckOnExit())); }},
        FontName(),
        FontHeight(),
    };
}

// --- string grid ------------------------------------------------------------

using SG = TStringGrid;

TPropDesc GridInt(const char* name, int (SG::*get)() const, void (SG::*set)(int))
{
    // The lambdas hold copies of the member pointers, and the setter uses get for its fallback.
    // name is kept as a bare pointer and must outlive the descriptor, as a string literal does.
    return {name, TPropType::Integer, TPropGroup::Kind,
            [get](QObject* o) -> TPropValue { return int64_t((As<SG>(o)->*get)()); },
            [get, set](QObject* o, const TPropValue& v) {
                (As<SG>(o)->*set)(int(PropAsInteger(v, (As<SG>(o)->*get)())));
            }};
}

// --- lists ------------------------------------------------------------------

template <class T>
const TListDesc* ItemsList(bool count)
{
    // Each T has its own static descriptor, so the returned address stays valid while the program
    // runs. count is used on the first call only; a later call for the same T gets the descriptor
    // as first made.
    static const TListDesc d{"Items", count, [](QObject* o) { return As<T>(o)->Items(); },
                             [](QObject* o, const QStringList& l) { As<T>(o)->SetItems(l); }};
    return &d;
}

const TListDesc* MemoLines()
{
    static const TListDesc d{"Lines", false, [](QObject* o) { return As<TMemo>(o)->Lines(); },
                             [](QObject* o, const QStringList& l) { As<TMemo>(o)->SetLines(l); }};
    return &d;
}

const TListDesc* PageCaptions()
{
    static const TListDesc d{"Caption", false,
                             [](QObject* o) {
                                 QStringList out;
                                 auto* pc = As<TPageControl>(o);
                                 for (int i = 0; i < pc->count(); ++i)
                                     out << pc->tabText(i);
                                 return out;
                             },
                             [](QObject* o, const QStringList& l) {
                                 auto* pc = As<TPageControl>(o);
                                 // Stops at the shorter of the two: with three pages and two texts
                                 // the third page keeps its caption, and with more texts than
                                 // pages the rest are dropped. No page is added here.
                                 for (int i = 0; i < l.size() && i < pc->count(); ++i)
                                     pc->setTabText(i, l[i]);
                             }};
    return &d;
}

std::vector<TKindDesc> BuildKinds()
{
    // Entries fill TKindDesc by position: type name, properties, list, grid flag, container flag.
    // An entry that sets a late flag has to spell out the ones before it, hence nullptr and false
    // ahead of the last true.
    std::vector<TKindDesc> k;
    k.push_back({"TRxCalcEdit", CalcEditProps()});
    k.push_back({"TStringGrid",
                 {Align(), Enabled(), Visible(), FontName(), FontHeight(),
                  GridInt("ColCount", &SG::ColCount, &SG::SetColCount),
                  GridInt("RowCount", &SG::RowCount, &SG::SetRowCount),
                  GridInt("FixedCols", &SG::FixedCols, &SG::SetFixedCols),
                  GridInt("FixedRows", &SG::FixedRows, &SG::SetFixedRows)},
                 nullptr, true});
    k.push_back({"TEdit", {Align(), Enabled(), Visible(), ReadOnly<TEdit>(), Text<TEdit>(), FontName(), FontHeight()}});
    // The accessors are those of TEdit, so a class with this name has to derive from TEdit for the
    // cast in As to hold. TFilenameEdit relies on the same, and TBitBtn likewise on TButton.
    k.push_back(
        {"TMaskEdit", {Align(), Enabled(), Visible(), ReadOnly<TEdit>(), Text<TEdit>(), FontName(), FontHeight()}});
    k.push_back({"TFilenameEdit",
                 {Align(), Enabled(), Visible(), ReadOnly<TEdit>(), Text<TEdit>(), FontName(), FontHeight()}});
    k.push_back({"TGauge",
                 {Align(), Enabled(), Visible(),
                  {"MinValue", TPropType::Integer, TPropGroup::Generic,
                   [](QObject* o) -> TPropValue { return int64_t(As<TGauge>(o)->MinValue()); },
                   [](QObject* o, const TPropValue& v) {
                       As<TGauge>(o)->SetMinValue(int(PropAsInteger(v, As<TGauge>(o)->MinValue())));
                   }},
                  {"MaxValue", TPropType::Integer, TPropGroup::Generic,
                   [](QObject* o) -> TPropValue { return int64_t(As<TGauge>(o)->MaxValue()); },
                   [](QObject* o, const TPropValue& v) {
                       As<TGauge>(o)->SetMaxValue(int(PropAsInteger(v, As<TGauge>(o)->MaxValue())));
                   }}}});
    k.push_back({"TLabel", {Align(), Enabled(), Visible(), Caption<TLabel>(), FontName(), FontHeight()}});
    k.push_back({"TButton", {Align(), Enabled(), Visible(), Caption<TButton>()}});
    k.push_back({"TBitBtn", {Align(), Enabled(), Visible(), Caption<TButton>()}});
    k.push_back({"TCheckBox", {Align(), Checked<TCheckBox>(), Enabled(), Visible(), Caption<TCheckBox>()}});
    k.push_back({"TRadioButton", {Align(), Checked<TRadioButton>(), Enabled(), Visible(), Caption<TRadioButton>()}});
    k.push_back({"TGroupBox", {Align(), Enabled(), Visible(), Caption<TGroupBox>()}, nullptr, false, true});
    k.push_back({"TPanel", {Align(), Enabled(), Visible(), Caption<TPanel>()}, nullptr, false, true});
    k.push_back({"TMemo", {Align(), Enabled(), Visible(), ReadOnly<TMemo>(), FontName(), FontHeight()}, MemoLines()});
    // Count follows from the items, so its setter is null and SetProp answers false for it. The
    // same holds for Count in the list box and radio group and for PageCount.
    k.push_back({"TComboBox",
                 {Align(), Enabled(), Visible(), Text<TComboBox>(),
                  {"Count", TPropType::Integer, TPropGroup::Kind,
                   [](QObject* o) -> TPropValue { return int64_t(As<TComboBox>(o)->count()); }, nullptr},
                  ItemIndex<TComboBox>()},
                 ItemsList<TComboBox>(true)});
    k.push_back({"TListBox",
                 {Align(), Enabled(), Visible(), FontName(), FontHeight(),
                  {"Count", TPropType::Integer, TPropGroup::Kind,
                   [](QObject* o) -> TPropValue { return int64_t(As<TListBox>(o)->count()); }, nullptr}},
                 ItemsList<TListBox>(true)});
    k.push_back({"TRadioGroup",
                 {Align(), Enabled(), Visible(), Caption<TRadioGroup>(),
                  {"Count", TPropType::Integer, TPropGroup::Kind,
                   [](QObject* o) -> TPropValue { return int64_t(As<TRadioGroup>(o)->Items().size()); }, nullptr},
                  ItemIndex<TRadioGroup>()},
                 ItemsList<TRadioGroup>(true)});
    k.push_back({"TPageControl",
                 {Align(), Enabled(), Visible(),
                  {"PageCount", TPropType::Integer, TPropGroup::Kind,
                   [](QObject* o) -> TPropValue { return int64_t(As<TPageControl>(o)->count()); }, nullptr}},
                 PageCaptions(), false, true});
    // Enabled and Visible carry the usual names but go through TabEnabled and TabVisible, not
    // ControlEnabled and ControlVisible. There is no Align entry, so GetProp and SetProp give
    // false for that name.
    k.push_back({"TTabSheet",
                 {{"Enabled", TPropType::Boolean, TPropGroup::Generic,
                   [](QObject* o) -> TPropValue { return As<TTabSheet>(o)->TabEnabled(); },
                   [](QObject* o, const TPropValue& v) {
                       As<TTabSheet>(o)->SetTabEnabled(PropAsBoolean(v, As<TTabSheet>(o)->TabEnabled()));
                   }},
                  {"Visible", TPropType::Boolean, TPropGroup::Generic,
                   [](QObject* o) -> TPropValue { return As<TTabSheet>(o)->TabVisible(); },
                   [](QObject* o, const TPropValue& v) {
                       As<TTabSheet>(o)->SetTabVisible(PropAsBoolean(v, As<TTabSheet>(o)->TabVisible()));
                   }},
                  Caption<TTabSheet>()},
                 nullptr, false, true});
    return k;
}

} // namespace

const std::vector<TKindDesc>& Kinds()
{
    // Built on the first call and not changed after, which keeps the TKindDesc and TPropDesc
    // pointers handed out by the lookups valid.
    static const std::vector<TKindDesc> kinds = BuildKinds();
    return kinds;
}

const TKindDesc* KindByName(std::string_view typeName)
{
    for (const TKindDesc& k : Kinds())
        if (typeName == k.TypeName)
            return &k;
    return nullptr;
}

const TKindDesc* KindOf(const QObject* o)
{
    if (!o)
        return nullptr;
    // Goes from the object's own class up to QObject and stops at the first name with a
    // descriptor, so a class derived from TMemo without an entry of its own is treated as TMemo. A
    // class lacking Q_OBJECT reports the name of its base.
    for (const QMetaObject* m = o->metaObject(); m; m = m->superClass())
        if (const TKindDesc* k = KindByName(m->className()))
            return k;
    return nullptr;
}

bool GetProp(QObject* o, std::string_view name, TPropValue& out)
{
    const TKindDesc* k = KindOf(o);
    const TPropDesc* p = k ? k->Find(name) : nullptr;
    if (!p || !p->Get)
        return false;
    out = p->Get(o);
    return true;
}

bool SetProp(QObject* o, std::string_view name, const TPropValue& v)
{
    const TKindDesc* k = KindOf(o);
    const TPropDesc* p = k ? k->Find(name) : nullptr;
    if (!p || !p->Set)
        return false;
    // True means that the setter ran, not that the value was readable: the text abc for Align sets
    // the present alignment again and still gives true.
    p->Set(o, v);
    return true;
}

namespace {
void Walk(QObject* parent, std::vector<QObject*>& out)
{
    for (QObject* c : parent->children()) {
        const TKindDesc* k = KindOf(c);
        if (k) {
            out.push_back(c);
            // In a control that is no container only direct children are looked at, and only those
            // marked by MarkWindowComponent that also have a descriptor. The marked ones are not
            // searched further.
            if (k->IsContainer)
                Walk(c, out);
            else
                for (QObject* inner : c->children())
                    if (inner->property("qzWindowComponent").toBool() && KindOf(inner))
                        out.push_back(inner);
        } else if (c->isWidgetType()) {
            // A widget without a descriptor is not listed itself but is searched, so components
            // inside a plain holder widget are still found. Layouts and other objects that are no
            // widgets are passed over.
            Walk(c, out);
        }
    }
}
} // namespace

namespace {
const char* const seqKey = "qzCreation";
}

// The property name has to match the one Walk asks for. The mark matters only for a direct child
// of a control that is no container; elsewhere a descriptor is enough.
void MarkWindowComponent(QObject* o) { o->setProperty("qzWindowComponent", true); }

void StampCreation(QObject* o)
{
    // One counter serves all windows, as only the order of the numbers matters. The first stamp is
    // 1, which leaves 0 for objects without one. Stamping an object again moves it to the end of
    // the order.
    static qint64 counter = 0;
    o->setProperty(seqKey, ++counter);
}

std::vector<QObject*> Components(QWidget* window)
{
    std::vector<QObject*> out;
    if (!window)
        return out;
    Walk(window, out);
    // Qt reorders siblings (raising a widget moves it to the end), so the
    // creation stamps give the order.
    std::stable_sort(out.begin(), out.end(), [](QObject* a, QObject* b) {
        // A missing stamp reads as 0 and so sorts ahead of stamped controls; the stable sort
        // leaves equal stamps in the order Walk found them. Controls found with stamps 4, 2, 3
        // come out as 2, 3, 4.
        return a->property(seqKey).toLongLong() < b->property(seqKey).toLongLong();
    });
    return out;
}
