// Balance trees: the rows of an expandable tree of balances (accounts, cost centres, the day's
// entries) kept in the tree's order and written to its dataset in one pass, and the one way both
// trees fold: the sign column ("+" folded, "-" unfolded), keypad +/- and Alt+Down/Up, double
// click and the menu items "Expandir Item", "Expandir Todos", "Encolher Item", "Encolher Todos".
#pragma once

#include "host/core/Decimal.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMPowerParamGrid_U.h"
#include "host/framework/NRelatorio_U.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <tuple>
#include <QVariant>
#include <optional>
#include <vector>

class TVornArvoreSaldo
{
public:
    // A field of a tree dataset: name, type, size, caption and dictionary (or none), shown.
    struct Campo { const char* nome; TFieldType tipo; int tamanho; const char* caption; const char* dicionario; bool visivel; };
    // Opens `ds` with `campos` (changes not logged) and the tree grids' settings.
    template<size_t N> static void CriarCampos(TnClientDataSet& ds, const Campo (&campos)[N])
    {
        CriarCampos(ds, campos, N);
    }
    static void CriarCampos(TnClientDataSet& ds, const Campo* campos, size_t n);

    // A row: the dataset's cells by column position.
    using Linha = std::vector<QVariant>;

    explicit TVornArvoreSaldo(TnClientDataSet& ds) : m_ds(ds) {}
    // Fields of the tree's order, ascending ("DATASALDO;CLASSIFCONTA;...").
    void SetOrdem(const QString& campos);
    int Coluna(const QString& campo) const;

    void Limpar();
    // A new empty row; its place comes from the order when the tree is written.
    size_t Novo();
    size_t Tamanho() const { return m_linhas.size(); }
    Linha& operator[](size_t i) { return m_linhas[i].celulas; }
    const Linha& operator[](size_t i) const { return m_linhas[i].celulas; }
    void Remover(size_t i) { m_linhas[i].removida = true; }
    bool Removida(size_t i) const { return m_linhas[i].removida; }
    // Sorts the rows (equal keys keep the order they were added in), drops the removed ones and
    // writes the dataset; the row `atual` (an index before the write) stays current.
    void Escrever(std::optional<size_t> atual);
    // Index of the dataset's current row.
    std::optional<size_t> Atual() const;

    // Keys: 1 unfold (keypad + or Alt+Down), -1 fold (keypad - or Alt+Up), 0 any other.
    static int AcaoDaTecla(int tecla, int shift);
    // The mask of a balance by its group's nature: the nature's own letter on a positive amount.
    static QString Mascara(int natureza);
    static QString Formatar(int natureza, const Decimal& valor);
    // Keys of the engine's rows: day, branch and a classification or code.
    static QString Chave(const QDate& data, int estab, const QString& resto);
    // A date of the tree as the engine dates its rows (monthly grouping, 2: the first day of the
    // month) and an engine date as the tree shows it (monthly: the last day).
    static QDate DataMotor(int tipoCons, const QDate& data);
    static QDate DataArvore(int tipoCons, const QDate& data);

private:
    struct Registro { Linha celulas; bool removida = false; };
    TnClientDataSet& m_ds;
    std::vector<int> m_ordem;   // columns of the order
    std::vector<Registro> m_linhas;
};

// A process whose grid shows a balance tree: the keys, the double click, the four menu items and
// the walks over the whole tree; the process says how one row unfolds and folds.
class TVornDPArvoreSaldo : public TnDMPowerParamcxGrid
{
public:
    TVornDPArvoreSaldo();

    void nDBGridKeyDown(Nutilform::TnGrade* grade, int& tecla, int shift) override;
    void nDBGridDblClick(Nutilform::TnGrade* grade) override;
    void miExpandirItemClick();
    void miEncolherItemClick();
    void miExpandirTodosClick();
    void miEncolherTodosClick();

    // Rows of the tree (what the dataset shows, in the same order once written).
    TVornArvoreSaldo& Arvore() { return FArvore; }

protected:
    // Unfolds (sign "+") or folds (sign "-") the row `i`: sets its sign and adds or removes rows.
    virtual void Expandir(size_t i) = 0;
    virtual void Encolher(size_t i) = 0;
    // Rows the keys act on (all by default).
    virtual bool AceitaTecla(size_t) const { return true; }
    // A double click on a row without sign.
    virtual void DuploCliqueSemSinal(size_t) {}
    // Before the tree is written after a change (rows removed in one pass).
    virtual void AntesDeEscrever() {}
    // Before "Expandir Todos" unfolds the tree (a tree that reads rows can read them at once).
    virtual void AntesExpandirTodos() {}
    // The popup menu with the four items (after `antes`, a separator between them).
    void CriarMenuArvore(Nutilform::TnForm* form, const std::vector<std::pair<QString, QString>>& antes = {});
    QString Sinal(size_t i) const;
    void SetSinal(size_t i, const QString& sinal);
    int ColunaSinal() const { return FArvore.Coluna(QStringLiteral("CONTROLE")); }
    // Prints `dados` with `modelo` after the mode question ("Gráfico" 1, "Texto" 2, passed as
    // "ReportFor" before `pares`); the current row is kept; a failure is raised with its cause.
    void ImprimirArvore(const QString& modelo, std::unique_ptr<TnClientDataSet> dados, const TnParesRelatorio& pares);
    // A run's tree: the progress text shown and the controls suspended while `montar` fills the
    // emptied tree (in `ordem`); written once at the end, empty when `montar` fails.
    void MontarArvore(const QString& texto, const QString& ordem, const std::function<void()>& montar);
    // Positions of `linhas` (rows with `data` and `estab`) in date and branch order.
    template<class L> static std::vector<size_t> PorDataFilial(const std::vector<L>& linhas)
    {
        std::vector<size_t> ordem(linhas.size());
        for (size_t i = 0; i < ordem.size(); ++i)
            ordem[i] = i;
        std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
            return std::tie(linhas[a].data, linhas[a].estab) < std::tie(linhas[b].data, linhas[b].estab);
        });
        return ordem;
    }
    // Runs the balance engine `classe` (created by name with `sufixo`, freed in every case) with
    // `valores` over its defaults and copies its result into `copia` (made at the first run).
    void RodarMotor(const QString& classe, const QString& sufixo, const std::vector<std::pair<const char*, QString>>& valores,
                    std::unique_ptr<TnClientDataSet>& copia);
    // A parameter's text as typed.
    QString TextoParam(const char* alias) const;

    TVornArvoreSaldo FArvore;

private:
    void AcaoNaLinha(int acao);
    void Percorrer(const QString& sinal, const QString& texto);
};
