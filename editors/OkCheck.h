// The OK rule of a record editor as a list of checks, each naming its field:
// the first that fails keeps OK disabled and gives the line that says why
// ("Name is missing", "Port must be a number from 0 to 65535").
#pragma once

#include <QString>

#include <cstdint>

class TLabeledEdit;

class TOkCheck {
  public:
    // 36 characters once trimmed.
    TOkCheck& uuid(const TLabeledEdit* pField);
    // Something besides blanks.
    TOkCheck& filled(const TLabeledEdit* pField);
    // A whole number from pLow to pHigh; pEmptyAllowed: or nothing.
    TOkCheck& number(const TLabeledEdit* pField, std::int32_t pLow, std::int32_t pHigh, bool pEmptyAllowed = false);
    // Any other condition, with its own sentence.
    TOkCheck& that(bool pHolds, const QString& pWhy);

    bool ok() const { return FWhy.isEmpty(); }
    const QString& why() const { return FWhy; }

  private:
    QString FWhy;
};

// The caption of a field as its label shows it, without the accelerator mark.
QString FieldCaption(const TLabeledEdit* pField);
