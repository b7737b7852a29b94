// Consultation form (lookup): a grid over a dataset with a column filter panel (one box
// per column), the filter hooks subclasses override, and the chosen row handed back to
// the caller. It works on its own cursor, so the dataset's position is left alone.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <vector>

class QLineEdit;
class QTableView;
class QLabel;
class TnClientDataSet;
class TField;
class TnModeloDataSet;

class TnFrmConGrid : public QDialog
{
public:
    TnFrmConGrid(TnClientDataSet* ds, QWidget* parent = nullptr, bool multiSelecao = false);
    ~TnFrmConGrid() override;

    // Shows the consultation of a class (its companion, else the register itself, opened
    // when needed) and answers the chosen row; false when cancelled.
    static bool Escolher(const QString& classe, QVariantMap& linha, QWidget* parent = nullptr);
    // Several rows: the values of `campo` of the chosen rows.
    static bool EscolherVarios(const QString& classe, const QString& campo, QStringList& valores,
                               QWidget* parent = nullptr);

    QTableView* Grade() const { return m_grade; }
    TnClientDataSet* Cursor() const { return m_cursor.get(); }
    // Filter box of a column (by field name), nullptr when absent.
    QLineEdit* FiltroDoCampo(const QString& campo) const;
    void SetFiltro(const QString& campo, const QString& texto);
    // Re-applies the filters (hook of subclasses).
    virtual void AtualizarFiltro();
    // Row acceptance under the filters; the base compares each box with the column's text.
    virtual void DoClientDataSetFilterRecord(TnClientDataSet* ds, bool& aceitar);
    // Chooses the visible row `linha` (0-based) and closes.
    void EscolherLinha(int linha);
    QVariantMap LinhaEscolhida() const { return m_escolhida; }
    std::vector<QVariantMap> LinhasEscolhidas() const { return m_escolhidas; }
    // Sorting by a header click (fixed-order consultations turn it off).
    void SetOrdenavel(bool v) { m_ordenavel = v; }

protected:
    // Whether a field's text passes its filter box (the base: contains, without case).
    virtual bool CampoAceito(const QString& campo, TField* f, const QString& filtro) const;
    QVariantMap LinhaAtual() const;
    // Filter boxes by field name.
    std::vector<std::pair<QString, QLineEdit*>> m_filtros;

private:
    void Confirmar();
    std::unique_ptr<TnClientDataSet> m_cursor;
    TnModeloDataSet* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QLabel* m_contagem = nullptr;
    QVariantMap m_escolhida;
    std::vector<QVariantMap> m_escolhidas;
    bool m_multi = false;
    bool m_ordenavel = true;
};

// Consultation of chart-of-accounts style registers: a classification filter matches the
// accounts under it (prefix), other boxes as in the base.
class TnFrmConGridPlanos : public TnFrmConGrid
{
public:
    using TnFrmConGrid::TnFrmConGrid;

protected:
    bool CampoAceito(const QString& campo, TField* f, const QString& filtro) const override;
};

// Consultation in the dataset's own order (no sorting by the user).
class TnFrmConGridOrderFixo : public TnFrmConGrid
{
public:
    TnFrmConGridOrderFixo(TnClientDataSet* ds, QWidget* parent = nullptr, bool multiSelecao = false);
};
