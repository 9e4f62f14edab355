import QtQuick 2.0
import "../MyComponents" as MyComponents

// A text field that shows and edits one string property of qparameter, named by m_key. The
// text lives in qparameter rather than in the field, so it outlives the page that shows it, a
// language switch and, through the settings store, a restart; a change made elsewhere shows at
// once. Typing does not break the binding: only a script assignment to text would.
MyComponents.EAddressField {
    id: parameterField

    property string m_key

    text: m_key.length > 0 ? qparameter[m_key] : ""
    onTextChanged: {
        if (m_key.length > 0 && qparameter[m_key] !== text)
            qparameter[m_key] = text
    }
}
