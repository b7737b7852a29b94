// In-memory dataset with cursor, states, change log, indexes, ranges, filters, clones,
// save points and master/detail links. Clones share the rows and keep their own cursor.
#pragma once

#include "host/data/Field_U.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

class TnClientDataSet;
class TnFiltroDataSet;

// Source of a dataset's rows and writer of its change log (the provider).
class TnProvedorDados
{
public:
    virtual ~TnProvedorDados() = default;
    // Fills the dataset: fields (when it has none) and rows; `filtro` adds a condition
    // and keeps the rows already there (on-demand fetch).
    virtual void Carregar(TnClientDataSet& ds, const QString& filtro, bool manterLinhas) = 0;
    virtual int ApplyUpdates(TnClientDataSet& ds, int maxErrors) = 0;
    virtual void RefreshRecord(TnClientDataSet& ds) = 0;
};

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

enum TIndexOption : unsigned { ixDescending = 1, ixCaseInsensitive = 2, ixUnique = 4 };
using TIndexOptions = unsigned;

enum TFilterOption : unsigned { foCaseInsensitive = 1, foNoPartialCompare = 2 };
using TFilterOptions = unsigned;

using TBookmark = qint64;   // 0 = none

struct TMarcaValores
{
    quint64 versao = 0;
    quint64 alteracoes = 0;
    qint64 linha = -1;
    int estado = 0;
    bool operator==(const TMarcaValores&) const = default;
};

using TDataSetNotifyEvent = std::function<void(TnClientDataSet*)>;
using TFilterRecordEvent = std::function<void(TnClientDataSet*, bool& aceitar)>;

// What an observer (a grid model) is told.
enum TTipoNotificacao {
    ntReset,            // rows, order or structure changed: re-read everything
    ntRegistro,         // values of the row at `linha` changed
    ntScroll,           // the cursor moved to `linha`
    ntEstado,           // the state changed (browse, edit, insert)
};
using TObservadorDataSet = std::function<void(TTipoNotificacao, int linha)>;

struct TIndexDef
{
    QString Name;
    QString Fields;          // "A;B"
    TIndexOptions Options = 0;
    QString DescFields;      // descending fields of a mixed index
    QString CaseInsFields;   // case-insensitive fields of a mixed index
};

namespace nhdata {
struct Registro
{
    std::vector<QVariant> v;                          // current values
    std::unique_ptr<std::vector<QVariant>> orig;      // values before the logged change
    quint64 seq = 0;                                  // order of the first logged change
    quint8 status = usUnmodified;
    bool vivo = true;
};
struct Dados;
struct ChaveCampo
{
    int coluna;
    TFieldType tipo;
    bool desc;
    bool ci;
};
} // namespace nhdata

class TnClientDataSet
{
public:
    TnClientDataSet();
    explicit TnClientDataSet(const QString& nome);
    virtual ~TnClientDataSet();
    TnClientDataSet(const TnClientDataSet&) = delete;
    TnClientDataSet& operator=(const TnClientDataSet&) = delete;

    QString Name;

    // ---- structure
    std::vector<TFieldDef>& FieldDefs() { return m_defs; }
    // Adds a field definition (before CreateDataSet/Open) or a column to an open dataset.
    TField* AddField(const QString& nome, TFieldType tipo, int tamanho = 0, bool requerido = false,
                     int precisao = 0);
    // Calculated (OnCalcFields) and lookup fields take no slot in the rows.
    TField* AddCalcField(const QString& nome, TFieldType tipo, int tamanho = 0);
    TField* AddLookupField(const QString& nome, TFieldType tipo, TnClientDataSet* lookupDataSet,
                           const QString& keyFields, const QString& lookupKeyFields,
                           const QString& resultField, int tamanho = 0);
    int FieldCount() const { return int(m_fields.size()); }
    TField* Fields(int i) const { return m_fields.at(size_t(i)).get(); }
    TField* FindField(const QString& nome) const;
    // Changes whenever fields are made again or added (what was found by name may be gone).
    quint64 VersaoCampos() const { return m_versaoCampos; }
    // Throws Exception "Campo X não encontrado" when absent.
    TField* FieldByName(const QString& nome) const;
    QStringList FieldNames() const;

    // ---- open and close
    void CreateDataSet();     // opens an empty dataset from FieldDefs
    void Open();
    void Close();
    bool Active() const { return m_state != dsInactive; }
    void SetActive(bool ativo) { ativo ? Open() : Close(); }
    void EmptyDataSet();      // removes every row, without change log
    // Re-reads the rows from the provider, keeping the position on the same key.
    void Refresh();
    TDataSetState State() const { return m_state; }

    // ---- provider
    void SetProvider(TnProvedorDados* p) { m_provider = p; }
    TnProvedorDados* Provider() const { return m_provider; }
    // Applies the change log through the provider; returns the number of errors.
    int ApplyUpdates(int maxErrors = 0);
    // On-demand fetch: adds the rows of the condition (see TnSQLDataSet).
    void FetchRegistros(const QString& filtro);

    // ---- navigation
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int n);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    // 1-based position in the visible rows; 0 when empty.
    int RecNo() const;
    void SetRecNo(int n);
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    TBookmark GetBookmark() const;
    bool BookmarkValid(TBookmark b) const;
    void GotoBookmark(TBookmark b);

    // ---- editing
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();   // posts a pending edit
    bool Modified() const { return m_modificado; }

    // ---- change log
    bool LogChanges() const;
    void SetLogChanges(bool v);
    int ChangeCount() const;
    bool HouveAlteracoes() const { return ChangeCount() > 0; }
    void MergeChangeLog();
    void CancelUpdates();
    void RevertRecord();
    TUpdateStatus UpdateStatus() const;

    // ---- indexes
    void AddIndex(const QString& nome, const QString& campos, TIndexOptions opcoes = 0,
                  const QString& descFields = QString(), const QString& caseInsFields = QString());
    void DeleteIndex(const QString& nome);
    const std::vector<TIndexDef>& IndexDefs() const { return m_indexDefs; }
    QString IndexName() const { return m_indexName; }
    void SetIndexName(const QString& nome);
    QString IndexFieldNames() const;
    void SetIndexFieldNames(const QString& campos);
    // Fields of the active index, in order.
    QStringList CamposIndice() const;

    // ---- search
    bool FindKey(const QVariantList& valores);
    void FindNearest(const QVariantList& valores);
    bool Locate(const QString& campos, const QVariant& valores, TLocateOptions opcoes = 0);
    // Value(s) of resultFields of the first matching row, without moving; null when none.
    QVariant Lookup(const QString& campos, const QVariant& valores, const QString& resultFields);

    // ---- ranges (on the active index fields)
    void SetRange(const QVariantList& inicio, const QVariantList& fim);
    void CancelRange();
    bool RangeAtivo() const { return m_range; }

    // ---- filters
    QString Filter() const { return m_filtroTexto; }
    void SetFilter(const QString& texto);
    bool Filtered() const { return m_filtrado; }
    void SetFiltered(bool v);
    TFilterOptions FilterOptions = 0;
    TFilterRecordEvent OnFilterRecord;
    // Whether the current row satisfies an expression of the filter grammar.
    bool AvaliarExpressao(const QString& expressao);

    // ---- clones and copies
    // Another cursor over the same rows (own position, index, filter and range).
    std::unique_ptr<TnClientDataSet> CloneCursor(bool manterConfiguracao = true);
    // Copies every visible row of `origem` into this dataset (fields by name).
    void CopyData(TnClientDataSet& origem, bool somenteCorrente = false);
    // Copies the structure (field definitions and descriptions) of `origem`.
    void CopyStructure(const TnClientDataSet& origem);

    // ---- save points
    // Saves data and position; returns the save point's number.
    int SetSavePoint();
    // Restores the save point (data and position) and discards later ones.
    void RestoreSavePoint(int ponto = -1);
    void DescartarSavePoint(int ponto = -1);

    // ---- controls and observers
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_controlesDesligados > 0; }
    int AddObservador(TObservadorDataSet obs);
    void RemoveObservador(int id);

    // ---- master/detail
    void SetMasterSource(TnClientDataSet* master);
    TnClientDataSet* MasterSource() const { return m_master; }
    void SetMasterFields(const QString& campos);
    QString MasterFields() const { return m_masterFields; }

    // ---- totals and row access without moving
    Decimal SumFloatValue(const QString& campo);
    // Runs f with the fields reading the visible row `linha` (0-based); the cursor stays.
    void NaLinha(int linha, const std::function<void()>& f);
    QVariant ValorNaLinha(int linha, int campo);

    // Changes whenever the values the fields read may have changed (a field written, the cursor
    // moved, rows changed, the state changed): equal marks read equal values.
    TMarcaValores MarcaValores() const;

    // Objects kept with the dataset by type (field maps), freed with it.
    std::any& Objeto(std::type_index tipo) { return m_objetos[tipo]; }
    bool TemObjeto(std::type_index tipo) const;
    void RemoverObjeto(std::type_index tipo) { m_objetos.erase(tipo); }

    // ---- events
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;

    // ---- used by the provider and the SQL loaders
    // Appends a row of values already converted to the fields' storage, without log.
    void AdicionarLinhaCarregada(std::vector<QVariant>&& valores);
    // Start/end of a bulk load (rows added by AdicionarLinhaCarregada).
    void IniciarCarga(bool limpar = true);
    void TerminarCarga();
    // Rows of the change log, in the order they were changed.
    std::vector<nhdata::Registro*> Delta();
    // Takes applied rows out of the change log.
    void MesclarAplicados(const std::vector<nhdata::Registro*>& regs);
    // Undoes the logged change of one row.
    void ReverterRegistro(nhdata::Registro* r);
    // Replaces the stored values of the current row (a re-read), without log.
    void SubstituirLinhaAtual(std::vector<QVariant>&& valores);
    // Re-reads the current row through the provider.
    void RefreshRecord();
    // Runs f with the fields reading the stored row r (a delta row); deleted rows read
    // their original values.
    void NoRegistro(nhdata::Registro* r, const std::function<void()>& f);
    // Value of field f in r before the logged change (null for an inserted row).
    QVariant ValorOriginal(nhdata::Registro* r, const TField& f) const;
    nhdata::Registro* RegistroAtual() const;
    // Converts raw values of a load (QVariant from a query) to this field's storage.
    static QVariant ArmazenarCarregado(const TField& f, const QVariant& v);
    // The same for an amount of a decimal field, without wrapping it in a QVariant first.
    static QVariant ArmazenarDecimal(const TField& f, const Decimal& d);
    // Reads a stored cell as the field's value (Decimal, int, QDate...).
    QVariant ValorDaCelula(const TField& f, const QVariant& celula) const;
    // The same for a stored cell of a decimal field (zero when empty).
    static Decimal DecimalDaCelula(const TField& f, const QVariant& celula);
    // The current row's stored cells (a field's at its Coluna()), for readers that go through
    // many rows; null without a current row.
    const std::vector<QVariant>* CelulasAtuais() const { return LinhaLeitura(); }
    void AnexarRecurso(std::shared_ptr<void> r) { m_recursos.push_back(std::move(r)); }
    // The data fields came from a query result (not declared): Close drops them.
    void MarcarCamposDinamicos() { m_camposDinamicos = true; }

protected:
    // Fills the rows when opened without a provider (CreateDataSet).
    virtual void DoAbrir();

private:
    friend class TField;
    friend class TnFiltroDataSet;
    const std::vector<QVariant>* LinhaLeitura() const;
    std::vector<QVariant>* LinhaEscrita();
    void CampoAlterado(TField* f);
    QVariant ValorCalculado(const TField& f) const;
    void CriarCampos();
    void IndexarNome(const QString& nome, int indice);
    void LimparNomes();
    void ChecarAtivo() const;
    void NovoDados();
    int LimiteInferior(const QVariantList& valores, bool& igual);
    void TrocarIndice(const QString& nome, const QString& campos);
    void CompactarOrdem();
    void MergeRegistro(nhdata::Registro* r);
    bool PodeUsarIndice(const QStringList& campos, TLocateOptions opcoes) const;
    void ChecarNavegavel();
    void GarantirVisao() const;
    void ConstruirVisao() const;
    void OrdenarVisao() const;
    bool RegistroAceito(quint32 id) const;
    int CompararIds(quint32 a, quint32 b) const;
    int CompararChave(quint32 id, const std::vector<QVariant>& chave, int n, bool parcial = false,
                      bool ci = false) const;
    std::vector<nhdata::ChaveCampo> ResolverIndice() const;
    std::vector<QVariant> ConverterChave(const QVariantList& valores, const QStringList& campos) const;
    int PosicaoDoId(quint32 id) const;
    void IrParaPosicao(int pos, bool eventos = true);
    void IrParaId(quint32 id);
    void Notificar(TTipoNotificacao t, int linha);
    void NotificarOutrosCursores();
    void DadosAlterados();
    void ValidarRegistro();
    void AplicarMaster();
    void DesligarMaster();
    int BuscarLinear(const std::vector<int>& cols, const std::vector<QVariant>& chave,
                     TLocateOptions opcoes) const;
    int Buscar(const QString& campos, const QVariant& valores, TLocateOptions opcoes) const;
    void DisparaScroll(const std::function<void()>& mover);

    std::shared_ptr<nhdata::Dados> m_dados;
    std::vector<TFieldDef> m_defs;
    std::vector<std::unique_ptr<TField>> m_fields;
    QHash<QString, int> m_porNome;   // upper-case name -> field index
    mutable QHash<QString, int> m_grafias;   // name as asked -> field index (-1: none)
    quint64 m_versaoCampos = 0;
    TDataSetState m_state = dsInactive;
    TnProvedorDados* m_provider = nullptr;

    // cursor
    mutable std::vector<quint32> m_visao;
    mutable bool m_visaoValida = false;
    mutable quint64 m_versaoVisao = 0;
    mutable int m_pos = -1;
    mutable quint32 m_idAtual = 0;
    mutable bool m_temAtual = false;
    bool m_eof = true;
    bool m_bof = true;
    std::vector<QVariant> m_buffer;   // row being edited or inserted
    bool m_modificado = false;
    bool m_inserindoNoFim = false;
    mutable qint64 m_idAval = -1;     // row read by filters/NaLinha (-1 = cursor)
    nhdata::Registro* m_regAval = nullptr; // row a provider hook reads (NoRegistro)
    mutable const std::vector<QVariant>* m_linhaAval = nullptr;  // explicit row (delta)
    bool m_carregando = false;
    bool m_camposDinamicos = false;

    // index, range, filter
    std::vector<TIndexDef> m_indexDefs;
    QString m_indexName;
    QString m_indexFieldNames;
    mutable std::vector<nhdata::ChaveCampo> m_chave;
    mutable std::optional<std::vector<nhdata::ChaveCampo>> m_chaveResolvida;
    bool m_range = false;
    bool m_rangeVazio = false;        // detail of an empty master: no rows
    std::vector<QVariant> m_rangeIni, m_rangeFim;
    QString m_filtroTexto;
    bool m_filtrado = false;
    std::unique_ptr<TnFiltroDataSet> m_filtro;

    // calculated fields of the current row
    mutable std::vector<QVariant> m_calc;
    mutable qint64 m_calcId = -1;
    // bumped wherever the values the fields read may have changed
    mutable quint64 m_marcaValores = 0;
    void InvalidarCalculados() const
    {
        m_calcId = -1;
        ++m_marcaValores;
    }
    mutable bool m_calculando = false;

    // observers, controls, master/detail
    int m_controlesDesligados = 0;
    bool m_resetPendente = false;
    std::map<int, TObservadorDataSet> m_observadores;
    int m_proximoObservador = 1;
    TnClientDataSet* m_master = nullptr;
    int m_idObsMaster = 0;
    QString m_masterFields;
    std::vector<TnClientDataSet*> m_detalhes;

    std::map<std::type_index, std::any> m_objetos;
    std::vector<std::shared_ptr<void>> m_recursos;
};

// The in-memory table: a client dataset without a provider, created from its fields.
class TnClientDataSetMem : public TnClientDataSet
{
public:
    using TnClientDataSet::TnClientDataSet;
};
