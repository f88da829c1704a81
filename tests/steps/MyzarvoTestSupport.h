/*
 * Looks up the widgets of a cloud account form once, by object name, so that tests and scenes can
 * set fields and press buttons through plain typed pointers.
 */
#pragma once
// The cloud account form's controls by their outlet names.

#include "StepTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

struct MyzarvoFormControls {
    // The form must already have built its controls, because the lookup happens only here. If the
    // form is rebuilt, a new object is needed.
    explicit MyzarvoFormControls(const QWidget* form)
        : lbTitle(named<QLabel>(form, "lbTitle"))
        , btAlreadyHave(named<QRadioButton>(form, "btAlreadyHave"))
        , btCreateOne(named<QRadioButton>(form, "btCreateOne"))
        , btPass(named<QRadioButton>(form, "btPass"))
        , lbCreateOne(named<QLabel>(form, "lbCreateOne"))
        , lbPass(named<QLabel>(form, "lbPass"))
        , content1(named<QWidget>(form, "content1"))
        , content2(named<QWidget>(form, "content2"))
        , edMail(named<QLineEdit>(form, "edMail"))
        , edPassword(named<QLineEdit>(form, "edPassword"))
        , edRePassword(named<QLineEdit>(form, "edRePassword"))
        , edFirstName(named<QLineEdit>(form, "edFirstName"))
        , edLastName(named<QLineEdit>(form, "edLastName"))
        , btCheck(named<QCheckBox>(form, "btCheck"))
        , btShowEula(named<QPushButton>(form, "btShowEula"))
        , lbErrorMsg(named<QLabel>(form, "lbErrorMsg"))
    {
    }
    // The pointers refer to widgets of the form and are not owned here, so they must not be used
    // after the form is destroyed.
    QLabel* lbTitle;
    QRadioButton* btAlreadyHave;
    QRadioButton* btCreateOne;
    QRadioButton* btPass;
    QLabel* lbCreateOne;
    QLabel* lbPass;
    QWidget* content1;
    QWidget* content2;
    QLineEdit* edMail;
    QLineEdit* edPassword;
    QLineEdit* edRePassword;
    QLineEdit* edFirstName;
    QLineEdit* edLastName;
    QCheckBox* btCheck;
    QPushButton* btShowEula;
    QLabel* lbErrorMsg;
};
