// The published properties of the control kinds, one descriptor per kind, so
// that the workspace files can walk a window's controls generically: the
// controls in declaration order (Components), each control's kind (KindOf,
// whose TypeName is what the files store as Type), and its properties by
// name, read and written as integers, Booleans, Extended or texts.
#pragma once
#include "platform/Extended.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string_view>
#include <variant>
#include <vector>

class QObject;
class QWidget;

enum class TPropType { Integer, Boolean, Float, Text };
using TPropValue = std::variant<int64_t, bool, Extended, QString>;

// Conversions between the value kinds (a Boolean reads as 0 or 1, a text
// through the number readers, with def when it does not read).
int64_t PropAsInteger(const TPropValue& v, int64_t def = 0);
bool PropAsBoolean(const TPropValue& v, bool def = false);
Extended PropAsFloat(const TPropValue& v, Extended def = 0);
QString PropAsText(const TPropValue& v);

// Where a property stands in a control's section: the generic keys (Align,
// Checked, ... CheckOnExit, in that order), the keys of its kind, ItemIndex.
enum class TPropGroup { Generic, Kind, ItemIndex };

struct TPropDesc {
    const char* Name;
    TPropType Type;
    TPropGroup Group;
    std::function<TPropValue(QObject*)> Get;
    std::function<void(QObject*, const TPropValue&)> Set;
};

// Indexed texts of a kind: Items[<i>], Lines[<i>] or the page captions
// Caption[<i>].
struct TListDesc {
    const char* Key;          // "Items", "Lines" or "Caption"
    bool WritesCount;         // a Count key precedes the items
    std::function<QStringList(QObject*)> Get;
    std::function<void(QObject*, const QStringList&)> Set;
};

struct TKindDesc {
    const char* TypeName;
    // Properties in the order they are written.
    std::vector<TPropDesc> Props;
    // The kind's indexed texts, if any.
    const TListDesc* List = nullptr;
    // String grids: cells, widths and heights are read and written through
    // TStringGrid itself.
    bool IsGrid = false;
    // Controls placed inside this one are components of the window too.
    bool IsContainer = false;

    const TPropDesc* Find(std::string_view name) const;
};

// The kind of a control: the nearest of its classes that has a descriptor;
// null for objects that are no component (layouts, inner parts of controls).
const TKindDesc* KindOf(const QObject* o);
const TKindDesc* KindByName(std::string_view typeName);
// Every kind with a descriptor.
const std::vector<TKindDesc>& Kinds();

// Reads and writes one property by name; false when the kind does not carry
// it (nothing is changed then).
bool GetProp(QObject* o, std::string_view name, TPropValue& out);
bool SetProp(QObject* o, std::string_view name, const TPropValue& v);

// The components of a window in declaration order, which is the order in
// which they were created: every control with a descriptor inside the
// window, looking inside containers but not inside other controls.
std::vector<QObject*> Components(QWidget* window);
// A control placed inside another control (a check box in a grid cell) that
// still counts among the window's components, as one it owns directly.
void MarkWindowComponent(QObject* o);
// Marks the creation of a control; every control kind calls it in its
// constructor.
void StampCreation(QObject* o);
