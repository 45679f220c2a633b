// The radio items of a group box.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

// Fills the group with one radio item per caption, numbered from 0, sharing the room
// under the group's caption and frame evenly in every style. Tab enters the group on
// its checked item, so that Space there changes nothing.
QButtonGroup* AddRadioItems(QGroupBox* group, const QStringList& captions);

// Keeps the group's items below top (in the group's pixels), where another control
// lies over the group.
void KeepRadioItemsBelow(QGroupBox* group, int top);
