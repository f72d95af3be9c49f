/*
 * Makes the reply to a screen reader's question about a window, the LRESULT that WM_GETOBJECT
 * expects. AccessibleReply asks oleacc for the system's standard object, wraps it in one that puts
 * the given answers in front, and turns the wrapper into a reply. The wrapper answers for the
 * window itself where an answer is set and passes the rest to the system's object, whose reference
 * it holds until its own count reaches zero. A failure on the way gives 0, which means no object
 * of ours.
 */
#include "ui/win32/win32_accessible.h"

#include <oleacc.h>

#include <utility>

#include "ui/win32/system_library.h"

namespace ui::win32 {

namespace {

// oleacc.dll is not one of the DLLs Windows always takes from the system folder: imported, a copy
// beside the program would be loaded in its place. Loaded at the first question instead.
using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);

// An entry stays null when the library or the function cannot be found. The library is not freed,
// so the pointers stay good once loaded.
struct Oleacc {
    CreateStdAccessibleObjectFunction createStdAccessibleObject =
        SystemEntry<CreateStdAccessibleObjectFunction>(L"oleacc.dll", "CreateStdAccessibleObject");
    LresultFromObjectFunction lresultFromObject =
        SystemEntry<LresultFromObjectFunction>(L"oleacc.dll", "LresultFromObject");
};

// CHILDID_SELF stands for the object itself; another child id names a part inside it, for which
// the answers do not hold.
bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// An answer that is set but empty hides the system's: a name of L"" gives S_FALSE and a null
// string, not the window's own text. The caller owns the string and frees it with SysFreeString.
HRESULT Text(const std::optional<std::wstring>& answer, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!answer || answer->empty()) return S_FALSE;
    *out = SysAllocStringLen(answer->data(), static_cast<UINT>(answer->size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Everything the answers do not cover goes to the system's object.
class Answered final : public IAccessible {
public:
    // Takes over the caller's reference to the system's object without an AddRef; the destructor
    // gives it back.
    Answered(HWND window, IAccessible* system, AccessibleAnswers answers)
        : m_window(window), m_system(system), m_answers(std::move(answers)) {}
    ~Answered() { m_system->Release(); }
    Answered(const Answered&) = delete;
    Answered& operator=(const Answered&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            // The pointer handed out carries its own reference, which the receiver releases.
            AddRef();
            return S_OK;
        }
        // IEnumVARIANT, IOleWindow and the like: the system's own, which say nothing of name or role.
        return m_system->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&m_references));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&m_references);
        // Tests the value the decrement returned, not the field: once the count is lowered, a
        // release on another thread may already have deleted the object.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return m_system->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return m_system->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return m_system->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
        return m_system->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
    }

    // IAccessible: our answers
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (IsSelf(child) && m_answers.name) return Text(m_answers.name, name);
        return m_system->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (IsSelf(child) && m_answers.description) return Text(m_answers.description, description);
        return m_system->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // With no role set, or for a child id, the system answers and checks the pointer itself.
        if (!IsSelf(child) || !m_answers.role) return m_system->get_accRole(child, role);
        if (!role) return E_POINTER;
        role->vt = VT_I4;
        role->lVal = *m_answers.role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT result = m_system->get_accState(child, state);
        // Adds to the system's state and keeps its bits: focusable, 0x100000, becomes 0x500000
        // with the linked bit, 0x400000. A state may also come as a string, which has no bits to
        // add to, hence the type test.
        if (SUCCEEDED(result) && IsSelf(child) && m_answers.linked && state && state->vt == VT_I4)
            state->lVal |= STATE_SYSTEM_LINKED;
        return result;
    }

    // IAccessible: the system's
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return m_system->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return m_system->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return m_system->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return m_system->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return m_system->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return m_system->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return m_system->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return m_system->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return m_system->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        // The same field decides accDoDefaultAction, so an object that names our action also
        // carries it out.
        if (IsSelf(child) && m_answers.defaultAction) return Text(m_answers.defaultAction, action);
        return m_system->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return m_system->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return m_system->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return m_system->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return m_system->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        // S_OK means that the message is queued, not that the click has run. A screen reader may
        // keep this object after the window is gone; posting then fails and gives E_FAIL.
        if (!IsSelf(child) || !m_answers.defaultAction) return m_system->accDoDefaultAction(child);
        // Not from inside the screen reader's call: the click may unload the window it asks about.
        return PostMessageW(m_window, kDefaultActionMessage, 0, 0) ? S_OK : E_FAIL;
    }
    // Goes to the system's object and leaves our answers alone, so a name set in them is still the
    // one get_accName returns.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return m_system->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return m_system->put_accValue(child, value);
    }

private:
    // Starts at 1 for the creator, which AccessibleReply releases once the reply is made.
    LONG m_references = 1;
    HWND m_window;
    IAccessible* m_system;
    // A copy, since the object can outlive the call that brought the answers; it keeps them as
    // they were when the question came.
    AccessibleAnswers m_answers;
};

}  // namespace

// The answers are laid over whichever object id is passed in, so the caller chooses the ids that
// get them.
LRESULT AccessibleReply(HWND window, WPARAM wParam, LONG object, const AccessibleAnswers& answers) noexcept {
    // Filled once, at the first call. A failed lookup is not tried again, and later calls keep
    // returning 0.
    static const Oleacc oleacc;
    if (!oleacc.createStdAccessibleObject || !oleacc.lresultFromObject) return 0;
    IAccessible* system = nullptr;
    if (FAILED(oleacc.createStdAccessibleObject(window, object, IID_IAccessible,
                                                reinterpret_cast<void**>(&system))) ||
        !system)
        return 0;
    Answered* answered = nullptr;
    try {
        answered = new Answered(window, system, answers);
    } catch (...) {
        // Either the allocation or the copying of the answers threw, so no wrapper exists whose
        // destructor would release the system's object.
        system->Release();
        return 0;
    }
    const LRESULT reply = oleacc.lresultFromObject(IID_IAccessible, wParam, answered);
    // LresultFromObject takes the references it needs, so ours goes after that call and not
    // before. If it failed, this was the last one and deletes the wrapper, and the system's object
    // is released with it.
    answered->Release();
    // An error comes back as a negative HRESULT, such as E_OUTOFMEMORY, and must not go out as if
    // it were a reply.
    return reply < 0 ? 0 : reply;
}

}  // namespace ui::win32
