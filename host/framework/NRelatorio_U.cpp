// Report requests: the template registry, the request a call builds (pairs, rows copied, data
// process, header texts), the installed destination and the "Relatórios" of forms.
#include "host/framework/NRelatorio_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"

#include <QHash>
#include <QMutex>

namespace {

// Turns a report name and a list of pairs into a complete request and hands it to the installed
// service. ShowReport calls MontarPedido, which takes its rows from a dataset handle or by running
// the template's process, and falls back to a plain listing of the data when no template has that
// name. Templates live in a registry keyed by upper-cased name. Rows are copied before printing,
// so the request does not depend on the source dataset staying open.
QHash<QString, std::shared_ptr<TnModeloRelatorio>>& Registro()
{
    static QHash<QString, std::shared_ptr<TnModeloRelatorio>> r;
    return r;
}

// A recording service stands in until SetServicoRelatorio installs another.
std::shared_ptr<IServicoRelatorio>& Instalado()
{
    static std::shared_ptr<IServicoRelatorio> s = std::make_shared<TnServicoRelatorioGravador>();
    return s;
}

// The dataset of a handle; a stale or unknown handle is refused.
TnClientDataSet* DataSetDoHandle(const QString& handle)
{
    // A failure here is not final: the same handle is tried as TnClientDataSetMem before it is
    // refused.
    try {
        return Nutilobjeto::Obter<TnClientDataSet>(handle);
    } catch (const Exception&) {
    }
    try {
        return Nutilobjeto::Obter<TnClientDataSetMem>(handle);
    } catch (const Exception&) {
    }
    throw Exception(QStringLiteral("O conjunto de dados do relatório (\"%1\") não existe mais.").arg(handle));
}

// A copy of the visible rows as plain data fields (calculated and looked-up values taken as
// they read now), with the captions and formats of the source.
std::shared_ptr<TnClientDataSet> CopiarDados(TnClientDataSet& origem)
{
    auto copia = std::make_shared<TnClientDataSetMem>(origem.Name);
    // A closed source yields null, which MontarPedido treats as having no data.
    if (!origem.Active())
        return nullptr;
    // Settles a pending edit or insert before the rows are read.
    origem.CheckBrowseMode();
    for (int i = 0; i < origem.FieldCount(); ++i) {
        const TField* f = origem.Fields(i);
        copia->AddField(f->FieldName(), f->DataType(), f->Size(), false, f->Precision());
    }
    copia->CreateDataSet();
    for (int i = 0; i < origem.FieldCount(); ++i) {
        TField* d = copia->Fields(i);
        d->CopiarPropriedades(*origem.Fields(i));
        // The properties just copied could make the copy refuse its own rows, such as a null in a
        // required field or a write to a read-only one, so these restrictions are lifted before
        // filling.
        d->Required = false;
        d->ReadOnly = false;
        d->CustomConstraint.clear();
        d->LookupDataSet = nullptr;
    }
    // The copied rows are not user edits, so no change log is kept for them.
    copia->SetLogChanges(false);
    const int n = origem.RecordCount();
    std::vector<QVariant> linha(size_t(origem.FieldCount()));
    for (int r = 0; r < n; ++r) {
        // The whole row is read into the buffer before the copy is appended to; the buffer is
        // reused for each row.
        origem.NaLinha(r, [&] {
            for (int i = 0; i < origem.FieldCount(); ++i)
                linha[size_t(i)] = origem.Fields(i)->Value();
        });
        copia->Append();
        for (int i = 0; i < copia->FieldCount(); ++i)
            copia->Fields(i)->SetValue(linha[size_t(i)]);
        copia->Post();
    }
    copia->First();
    return copia;
}

QString NomeEmpresa(int codigo)
{
    // No company gives an empty text.
    if (codigo <= 0)
        return QString();
    // The name is only header text, so without a connection, a row or a working query the report
    // still goes out: code 7 then reads "Empresa 7".
    if (TnDMConexao* con = nDMConexao()) {
        try {
            auto c = con->ExecuteQuery(QStringLiteral("select NOMEEMPRESA from EMPRESA where CODIGOEMPRESA = :e"),
                                       {{QStringLiteral("e"), codigo}});
            if (c->Next())
                return QStringLiteral("%1 - %2").arg(codigo).arg(c->Value(0).toString());
        } catch (const std::exception&) {
        }
    }
    return QStringLiteral("Empresa %1").arg(codigo);
}

std::shared_ptr<TnClientDataSet> RodarProcesso(const TnModeloRelatorio& m, const TnParesRelatorio& pares,
                                               const QString& handleReport)
{
    // A fresh process owned by this call. It is destroyed on return, which is why its dataset is
    // copied rather than handed out.
    std::unique_ptr<TnDMPowerParam> p(Nutilform::CriarDMNovo<TnDMPowerParam>(m.processo));
    if (!p)
        throw Exception(QStringLiteral("O processo \"%1\" do relatório \"%2\" não existe.").arg(m.processo, m.nome));
    p->ConfigurarSemTela();
    // Pairs are applied in order, so a repeated name ends with its last value, as in Valor. Names
    // the process lacks are ignored.
    for (const auto& [nome, valor] : pares)
        if (TnParam* par = p->npqPowerParam.VerificaParametro(nome))
            par->SetValue(valor);
    // Passes the caller's report on only when the pairs did not set one.
    if (TnParam* par = p->npqPowerParam.VerificaParametro(QStringLiteral("pReferReport")); par && par->IsEmpty())
        par->SetValue(handleReport);
    ExecutarProcesso(*p, false);
    // Abort leaves by exception, so a cancelled run prints nothing.
    if (p->Cancelado())
        Abort();
    return p->nClientDataSet ? CopiarDados(*p->nClientDataSet) : nullptr;
}

// The columns of a plain listing: those named in `colunas` (";"-list, in its order) when given,
// and only those with a value in some row.
void FiltrarColunas(TnModeloRelatorio& m, TnClientDataSet& ds, const QString& colunas)
{
    const QStringList nomes = colunas.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (!nomes.isEmpty()) {
        std::vector<TnColunaRelatorio> escolhidas;
        // Looping over the names first gives their order: "NOME;CODIGO" puts NOME first even if
        // the dataset has it second. Names without a column are dropped.
        for (const QString& n : nomes)
            for (const TnColunaRelatorio& c : m.colunas)
                if (c.campo.compare(n.trimmed(), Qt::CaseInsensitive) == 0)
                    escolhidas.push_back(c);
        m.colunas = std::move(escolhidas);
    }
    std::vector<TnColunaRelatorio> cheias;
    for (const TnColunaRelatorio& c : m.colunas) {
        const TField* f = ds.FindField(c.campo);
        bool tem = false;
        // Stops at the first row holding a value. Blank text counts as empty, and a dataset
        // without rows leaves no columns.
        for (int r = 0; f && !tem && r < ds.RecordCount(); ++r)
            ds.NaLinha(r, [&] { tem = !f->IsNull() && !f->AsString().trimmed().isEmpty(); });
        if (tem)
            cheias.push_back(c);
    }
    m.colunas = std::move(cheias);
}

} // namespace

QString TnPedidoRelatorio::Valor(const QString& nome) const
{
    // Searched from the end, so the last pair wins: Titulo=A followed by titulo=B answers B. A
    // missing name reads like an empty value; Tem tells them apart.
    for (auto it = pares.rbegin(); it != pares.rend(); ++it)
        if (it->first.compare(nome, Qt::CaseInsensitive) == 0)
            return it->second;
    return QString();
}

bool TnPedidoRelatorio::Tem(const QString& nome) const
{
    return std::any_of(pares.begin(), pares.end(), [&](const auto& p) { return p.first.compare(nome, Qt::CaseInsensitive) == 0; });
}

IServicoRelatorio& ServicoRelatorio() { return *Instalado(); }

std::shared_ptr<IServicoRelatorio> SetServicoRelatorio(std::shared_ptr<IServicoRelatorio> servico)
{
    // The previous service is answered so that a caller can put it back later; null installs a new
    // recorder.
    auto anterior = Instalado();
    Instalado() = servico ? std::move(servico) : std::make_shared<TnServicoRelatorioGravador>();
    return anterior;
}

namespace Nutilrelatorio {

void RegistrarModelo(const TnModeloRelatorio& modelo)
{
    // Stores a copy and replaces a template whose name differs only in case. Requests already
    // holding the old one keep it.
    Registro().insert(modelo.nome.toUpper(), std::make_shared<TnModeloRelatorio>(modelo));
}

void RemoverModelo(const QString& nome) { Registro().remove(nome.toUpper()); }

// Null when no template has the name; otherwise the registry's own object, so a change to it
// affects later reports.
std::shared_ptr<TnModeloRelatorio> Modelo(const QString& nome) { return Registro().value(nome.toUpper()); }

QStringList Modelos()
{
    QStringList l;
    for (const auto& m : Registro())
        l << m->nome;
    // The hash has no useful order, so the names are sorted.
    l.sort(Qt::CaseInsensitive);
    return l;
}

std::shared_ptr<TnModeloRelatorio> ListagemSimples(const TnClientDataSet& ds, const QString& titulo)
{
    auto m = std::make_shared<TnModeloRelatorio>();
    m->nome = titulo;
    m->titulo = titulo;
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (ds.Fields(i)->Visible)
            m->colunas.push_back({ds.Fields(i)->FieldName(), Nutildicionario::CaptionCampo(*ds.Fields(i), true), QString(), 0, false});
    return m;
}

TnParesRelatorio ParesCabecalho(const TnDM* dm)
{
    // Climbs from the module through its owners, at most eight levels. The nearest process
    // answers, even when all four of its parameters are empty.
    for (int n = 0; dm && n < 8; dm = dm->Owner(), ++n) {
        const auto* proc = dynamic_cast<const TnDMPowerParam*>(dm);
        if (!proc)
            continue;
        TnParesRelatorio pares;
        for (const char* alias : {"pCodigoEmpresa", "pDataInicial", "pDataFinal", "pDataBase"})
            if (TnParam* par = proc->npqPowerParam.VerificaParametro(QLatin1String(alias)); par && !par->IsEmpty())
                pares.emplace_back(QLatin1String(alias), par->GetAsString());
        return pares;
    }
    return {};
}

TnPedidoRelatorio MontarPedido(const QString& modelo, const TnParesRelatorio& pares, const QString& handleReport)
{
    TnPedidoRelatorio p;
    p.modelo = modelo;
    p.pares = pares;
    p.modo = p.Valor(QStringLiteral("ReportFor")).trimmed() == QLatin1String("2") ? 2 : 1;
    p.emissao = Nutilsessao::Agora();
    // Without this pair the report stays null and ShowReport supplies its own.
    if (const QString h = p.Valor(QStringLiteral("pReferReport")); !h.trimmed().isEmpty())
        p.report = Nutilobjeto::Obter<TnrwReport>(h);
    std::shared_ptr<TnModeloRelatorio> def = Modelo(modelo);
    // pClientRefer takes precedence over pDados.
    QString handle = p.Valor(QStringLiteral("pClientRefer"));
    if (handle.trimmed().isEmpty())
        handle = p.Valor(QStringLiteral("pDados"));
    // Rows supplied by the caller win, and the template's process is then not run.
    if (!handle.trimmed().isEmpty())
        p.dados = CopiarDados(*DataSetDoHandle(handle));
    else if (def && !def->processo.isEmpty())
        p.dados = RodarProcesso(*def, pares, p.report ? p.Valor(QStringLiteral("pReferReport")) : handleReport);
    if (!def) {
        // With neither a template nor data there is nothing to list.
        if (!p.dados)
            throw Exception(QStringLiteral("Relatório \"%1\" não está disponível.").arg(modelo));
        Nutil::LogAviso(QStringLiteral("Relatório \"%1\" não registrado: impressa a listagem dos dados.").arg(modelo));
        const QString titulo = p.Valor(QStringLiteral("Titulo")).trimmed();
        def = ListagemSimples(*p.dados, titulo.isEmpty() ? modelo : titulo);
        // ListagemSimples used the title as the name; the requested name is put back. The
        // definition is a new object, so the registry is untouched.
        def->nome = modelo;
        FiltrarColunas(*def, *p.dados, p.Valor(QStringLiteral("Colunas")));
        p.listagemSimples = true;
    }
    p.definicao = def;
    // The parameter may hold several codes, of which the first is shown: "3;5;8" gives company 3.
    // A blank one means the active company, and text that is no number becomes 0, which shows no
    // name.
    QString empresa = p.Valor(QStringLiteral("pCodigoEmpresa")).section(QLatin1Char(';'), 0, 0).trimmed();
    p.empresa = NomeEmpresa(empresa.isEmpty() ? CodigoEmpresaAtiva() : StrToIntDef(empresa, 0));
    const QString ini = p.Valor(QStringLiteral("pDataInicial")).trimmed();
    const QString fim = p.Valor(QStringLiteral("pDataFinal")).trimmed();
    // One end of the range is enough to show the period; the base date is used only when both are
    // blank.
    if (!ini.isEmpty() || !fim.isEmpty())
        p.periodo = QStringLiteral("Período: %1 a %2").arg(ini, fim);
    else if (const QString base = p.Valor(QStringLiteral("pDataBase")).trimmed(); !base.isEmpty())
        p.periodo = QStringLiteral("Data Base: %1").arg(base);
    return p;
}

void GerarAcoesModelos(TnActionList& lista)
{
    for (const QString& nome : Modelos()) {
        const auto m = Modelo(nome);
        // Templates without a menu caption get no action, and actions already in the list are left
        // alone, so repeating the call adds no duplicates.
        if (m->menu.caption.isEmpty() || lista.Find(QStringLiteral("act") + m->nome))
            continue;
        TnAction* a = lista.Add(QStringLiteral("act") + m->nome);
        a->Category = m->menu.categoria;
        a->Caption = m->menu.caption;
        a->Index = m->menu.indice;
        a->Pacote = m->menu.pacote;
        a->ControlaDireito = m->menu.controlaDireito;
        // The action keeps the name, not the template, so it prints whatever is registered under
        // that name when it runs.
        const QString modelo = m->nome;
        a->OnExecute = [modelo](TnAction&) { ShowReport(modelo, {}); };
    }
}

bool ImprimirRelatoriosDoForm(TnDM& dm, TnClientDataSet* ds)
{
    const QStringList lista = dm.PegarRelatorios();
    if (lista.isEmpty())
        return false;
    QString escolhido = lista.first();
    if (lista.size() > 1) {
        QStringList captions;
        for (const QString& n : lista) {
            const auto m = Modelo(n);
            captions << (m && !m->titulo.isEmpty() ? m->titulo : n);
        }
        captions << QStringLiteral("Cancelar");
        const int i = nMessageDlg(QStringLiteral("Escolha o relatório:"), TnTipoDlg::Confirmacao, captions, 0);
        // "Cancelar" comes after the reports, so its index equals the list size: with three
        // reports it is 3.
        if (i < 0 || i >= lista.size())
            return false;
        escolhido = lista[i];
    }
    const int modo = nMessageDlg(QStringLiteral("Informe o Modo de Impressão..."), TnTipoDlg::Confirmacao,
                                 {QStringLiteral("Gráfico"), QStringLiteral("Texto"), QStringLiteral("Cancelar")}, 0);
    if (modo != 0 && modo != 1)
        return false;
    // The first button, index 0, becomes mode "1" and the second becomes "2", the values
    // MontarPedido reads.
    TnParesRelatorio pares{{QStringLiteral("ReportFor"), modo == 0 ? QStringLiteral("1") : QStringLiteral("2")},
                           {QStringLiteral("Titulo"), dm.Form() ? dm.Form()->Caption() : QString()}};
    // The pair carries only the handle's text, so the handle must live until ShowReport has
    // resolved it.
    std::unique_ptr<Nutilobjeto::TnHandle<TnClientDataSet>> handle;
    if (ds && ds->Active()) {
        handle = std::make_unique<Nutilobjeto::TnHandle<TnClientDataSet>>(ds);
        pares.emplace_back(QStringLiteral("pClientRefer"), handle->Texto());
    }
    // Remembers the current row so that the form returns to it after printing, provided the
    // bookmark is still valid; 0 means there is nothing to restore.
    const TBookmark marca = ds && ds->Active() ? ds->GetBookmark() : 0;
    ShowReport(escolhido, pares);
    if (marca && ds->BookmarkValid(marca))
        ds->GotoBookmark(marca);
    return true;
}

} // namespace Nutilrelatorio

void ShowReport(const QString& modelo, const TnParesRelatorio& pares)
{
    // The handle has to exist before MontarPedido, which may pass its text to a process. This
    // report is used only when the pairs name no other, and it ends with this call, so a service
    // must not keep the pointer.
    TnrwReport proprio;
    Nutilobjeto::TnHandle<TnrwReport> handle(&proprio);
    TnPedidoRelatorio p = Nutilrelatorio::MontarPedido(modelo, pares, handle.Texto());
    if (!p.report)
        p.report = &proprio;
    ServicoRelatorio().Imprimir(p);
}
