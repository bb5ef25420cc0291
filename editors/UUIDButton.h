// The UUID button of the message server, router and LDAP editors.
#pragma once

class QWidget;
class TLabeledEdit;

// Puts a new UUID into pField: at once when the field is empty, otherwise
// only after the user answers Yes to "Change the UUID ?". A field of blanks
// is not empty and brings the question.
void ReplaceUUID(QWidget* pParent, TLabeledEdit* pField);
