// The GUI tests' user steps on the demo program's main window: a process form opened from its
// menu entry, its parameters given and run with F9.
#pragma once

#include "PassosUsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/ui/NFrmGerentecxGridQt_U.h"
#include "host/ui/NFrmModelo_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QStringList>
#include <QTableView>

namespace VornTesteUsuario {

// The process form of `classe` opened from its menu entry (nullptr when none showed).
inline TnFrmPowerParam* AbrirProcesso(TVornSMenu* menu, const QString& classe)
{
    ClicarEntradaDoMenu(menu, menu->AcaoQt(classe));
    return ::testing::Test::HasFatalFailure() ? nullptr : Janela<TnFrmPowerParam>();
}

// The process form of `classe` opened from its menu entry, its parameters given and run with F9.
inline TnFrmPowerParam* RodarProcesso(TVornSMenu* menu, const QString& classe,
                                      const std::vector<std::pair<QString, QString>>& valores)
{
    TnFrmPowerParam* frm = AbrirProcesso(menu, classe);
    if (!frm)
        return nullptr;
    for (const auto& [alias, valor] : valores) {
        InformarParametro(frm, alias, valor);
        if (::testing::Test::HasFatalFailure())
            return nullptr;
    }
    ExecutarComF9(frm);
    return ::testing::Test::HasFatalFailure() ? nullptr : frm;
}

// The result window with a grid manager that the last run of `frm` shows, resized and shown
// (`janela`), and the grid of its first tab (nullptr when none showed within 10 s).
inline TnFrmResultadoGrid* GradeDoResultado(TnFrmPowerParam* frm, const QSize& tamanho, TnFrmModelo*& janela)
{
    janela = nullptr;
    if (!frm || !QTest::qWaitFor([&] { return frm->FormResultado() != nullptr; }, 10000))
        return nullptr;
    janela = dynamic_cast<TnFrmModelo*>(frm->FormResultado());
    if (!janela || !janela->GradeGerente())
        return nullptr;
    janela->resize(tamanho);
    janela->show();
    janela->GradeGerente()->Sincronizar();
    QApplication::processEvents();
    return janela->GradeGerente()->Grade(0);
}

// Closes a run's result window, then its process form (either may be missing).
inline void FecharResultadoEProcesso(QWidget* resultado, QWidget* frm)
{
    if (resultado)
        resultado->close();
    if (frm)
        frm->close();
    QApplication::processEvents();
}

// The texts of column `campo` of a result view, one per row, as the user reads them.
inline QStringList Coluna(QTableView* v, const QString& campo)
{
    auto* m = static_cast<TnModeloDataSet*>(v->model());
    QStringList r;
    for (int l = 0; l < m->rowCount(); ++l)
        r << m->Texto(l, m->ColunaDoCampo(campo));
    return r;
}

} // namespace VornTesteUsuario
