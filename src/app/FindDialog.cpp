/*
 * Builds the find dialog's widgets and wires them together. Typing enables or disables Find Next,
 * Find Next runs the OnFind callback inside platform::Guard, and Cancel rejects the dialog. Text
 * enters and leaves as bytes through platform::FromBytes and ToBytes.
 */
#include "app/FindDialog.h"

#include <QGridLayout>
#include <QLabel>

#include "platform/Guard.h"
#include "platform/Text.h"

TFindDialog::TFindDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FindDialog1"));
  setWindowTitle(QStringLiteral("Find"));
  setModal(false);
  auto* layout = new QGridLayout(this);
  auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
  Edit = new QLineEdit(this);
  Edit->setMaxLength(255);
  label->setBuddy(Edit);
  FindNext = new QPushButton(QStringLiteral("&Find Next"), this);
  FindNext->setDefault(true);
  // Disabled at first because the box starts empty. The textChanged connection below keeps it in
  // step.
  FindNext->setEnabled(false);
  Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  layout->addWidget(label, 0, 0);
  layout->addWidget(Edit, 0, 1);
  layout->addWidget(FindNext, 0, 2);
  layout->addWidget(Cancel, 1, 2);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Find Next is offered only when there is something to find.
  connect(Edit, &QLineEdit::textChanged, this, [this](const QString& t) { FindNext->setEnabled(!t.isEmpty()); });
  connect(FindNext, &QPushButton::clicked, this, [this] {
    // An unset OnFind makes Find Next do nothing.
    if (OnFind) platform::Guard(OnFind);
  });
  connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFindDialog::Execute() {
  // Shown only when hidden, so an open dialog keeps its place. raise and activateWindow bring it
  // forward either way.
  if (!isVisible()) show();
  raise();
  activateWindow();
  Edit->setFocus();
}

std::string TFindDialog::FindText() const { return platform::ToBytes(Edit->text()); }
void TFindDialog::SetFindText(const std::string& text) { Edit->setText(platform::FromBytes(text)); }
