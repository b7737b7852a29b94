// Register base: fields from the description, opening under the selection, numbering,
// defaults and rules, host validation, form actions and the menu entry.
#include "host/framework/NDMClientDataSet_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilreferencia_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NInsercaoForm_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Woconsts_U.h"

#include <QHash>

#include <algorithm>

QVariant TnContextoDataSet::Valor(const QString& nome, bool& existe) const
{
    TField* f = m_ds ? m_ds->FindField(nome) : nullptr;
    existe = f != nullptr;
    return f && m_ds->Active() ? f->Value() : QVariant();
}

TnDMClientDataSet::TnDMClientDataSet()
    : nDataSetProvider(&nSQLDataSet), nClientDataSet(std::make_unique<TnClientDataSet>(QStringLiteral("nClientDataSet")))
{
    nDataSetProvider.Name = QStringLiteral("nDataSetProvider");
    nDatasource.SetDataSet(nClientDataSet.get());
    nClientDataSet->SetProvider(&nDataSetProvider);
    AddComponent<TnSQLDataSet>(QStringLiteral("nSQLDataSet"), &nSQLDataSet);
    AddComponent<TnClientDataSet>(QStringLiteral("nClientDataSet"), nClientDataSet.get());
    AddComponent<TnDataSetProvider>(QStringLiteral("nDataSetProvider"), &nDataSetProvider);
    AddComponent<TnDatasource>(QStringLiteral("nDatasource"), &nDatasource);
    LigarEventos();
}

TnDMClientDataSet::~TnDMClientDataSet()
{
    // details made under this module's name go with it
    if (Form())
        for (Nutilform::TnDetalhe* d : Form()->ControlesDe<Nutilform::TnDetalhe>())
            if (d->Instancia)
                Nutilform::DestruirDM(d->Classe, d->Sufixo.isEmpty() ? Name() : d->Sufixo);
    // the dataset's handlers call into this object: drop them before it goes
    nClientDataSet.reset();
}

void TnDMClientDataSet::AfterConstruction()
{
    TnDM::AfterConstruction();
    CriarCampos();
}

const TnCampoCadastro* TnDMClientDataSet::DescricaoCampo(const TField* campo) const
{
    // a field of the register's dataset by its position, while its fields stay the same
    ChecarListaDescricao();
    if (campo->DataSet() != nClientDataSet.get())
        return DescricaoCampo(campo->FieldName());
    if (m_versaoDescrPorCampo != nClientDataSet->VersaoCampos()) {
        m_descrPorCampo.clear();
        m_versaoDescrPorCampo = nClientDataSet->VersaoCampos();
    }
    const size_t i = size_t(campo->Index());
    if (i < m_descrPorCampo.size() && m_descrPorCampo[i] != kDescricaoNaoLida)
        return m_descrPorCampo[i] < 0 ? nullptr : &Descricao.campos[size_t(m_descrPorCampo[i])];
    const TnCampoCadastro* c = DescricaoCampo(campo->FieldName());
    if (m_descrPorCampo.size() <= i)
        m_descrPorCampo.resize(i + 1, kDescricaoNaoLida);
    m_descrPorCampo[i] = c ? int(c - Descricao.campos.data()) : -1;
    return c;
}

TField* TnDMClientDataSet::AcharCampoLiteral(const char* nome) const
{
    const TnClientDataSet* ds = nClientDataSet.get();
    if (m_versaoCamposLiterais != ds->VersaoCampos()) {
        m_camposLiterais.fill({});
        m_versaoCamposLiterais = ds->VersaoCampos();
    }
    // two literals on one slot take turns in it: each turn is a lookup by name
    TnCampoLiteral& e = m_camposLiterais[(quint64(quintptr(nome)) * 0x9E3779B97F4A7C15ull) >> 58];
    // the text is compared too: a buffer given twice at one address may hold another name
    if (e.nome != nome || e.texto != nome) {
        const TField* f = ds->FindField(QString::fromLatin1(nome));
        e = {nome, QByteArray(nome), f ? f->Index() : -1};
    }
    return e.indice < 0 ? nullptr : ds->Fields(e.indice);
}

TField* TnDMClientDataSet::CampoLiteral(const char* nome) const
{
    if (TField* f = AcharCampoLiteral(nome))
        return f;
    return Campo(QString::fromLatin1(nome));
}

void TnDMClientDataSet::ChecarListaDescricao() const
{
    // what is kept holds while the description is the same list
    const auto& campos = Descricao.campos;
    if (m_descrBase != campos.data() || m_descrTamanho != campos.size()) {
        m_descrGrafias.clear();
        m_descrPorCampo.clear();
        m_descrBase = campos.data();
        m_descrTamanho = campos.size();
    }
}

const TnCampoCadastro* TnDMClientDataSet::DescricaoCampo(const QString& nome) const
{
    const auto& campos = Descricao.campos;
    // the names asked are kept by spelling
    ChecarListaDescricao();
    auto it = m_descrGrafias.constFind(nome);
    if (it != m_descrGrafias.constEnd()
        && (*it < 0 || campos[size_t(*it)].nome.compare(nome, Qt::CaseInsensitive) == 0))
        return *it < 0 ? nullptr : &campos[size_t(*it)];
    int achado = -1;
    for (size_t i = 0; i < campos.size() && achado < 0; ++i)
        if (campos[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            achado = int(i);
    if (m_descrGrafias.size() >= 4 * qsizetype(campos.size()) + 64)
        m_descrGrafias.clear();
    m_descrGrafias.insert(nome, achado);
    return achado < 0 ? nullptr : &campos[size_t(achado)];
}

QString TnDMClientDataSet::SelectPadrao() const
{
    Nutildb::ValidarIdentificador(Descricao.tabela);
    QStringList colunas;
    for (const auto& c : Descricao.campos) {
        Nutildb::ValidarIdentificador(c.nome);
        colunas << QStringLiteral("t_t.") + c.nome;
    }
    return QStringLiteral("select %1 from %2 t_t")
        .arg(colunas.isEmpty() ? QStringLiteral("t_t.*") : colunas.join(QStringLiteral(", ")), Descricao.tabela);
}

void TnDMClientDataSet::CriarCampos()
{
    if (m_camposCriados)
        return;
    m_camposCriados = true;
    const QStringList chave = ChavePrimaria().toUpper().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const auto& c : Descricao.campos) {
        TField* f = nClientDataSet->AddField(c.nome.toUpper(), c.tipo, c.tamanho, c.requerido, c.precisao);
        if (!f)
            continue;
        // unlabelled fields take the caption of their dictionary entry
        f->DisplayLabel = c.caption;
        if (f->DisplayLabel.isEmpty())
            f->DisplayLabel = Nutildicionario::CaptionDicionario(c.dicionario.isEmpty() ? c.nome : c.dicionario);
        f->Hint = c.hint;
        f->DisplayFormat = c.formato;
        f->Visible = c.visivel;
        f->ReadOnly = c.somenteLeitura;
        f->Importar = c.importar;
        if (!c.itens.isEmpty())
            f->Items = c.itens.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        f->Dicionario = c.dicionario;
        f->Pagina = c.pagina;
        f->ValidChars = c.caracteresValidos;
        f->LookupCadastro = c.lookup;
        f->AutoIncrementar = c.autoIncrementar;
        f->ProviderFlags = (c.gravar ? pfInUpdate : 0u) | pfInWhere;
        if (chave.contains(c.nome.toUpper()))
            f->ProviderFlags |= pfInKey;
    }
    nDataSetProvider.TableName = Descricao.tabela;
    nDataSetProvider.ChavePrimaria = ChavePrimaria();
}

void TnDMClientDataSet::LigarEventos()
{
    TnClientDataSet* ds = nClientDataSet.get();
    ds->BeforeOpen = [this](TnClientDataSet* d) { nClientDataSetBeforeOpen(d); };
    ds->AfterOpen = [this](TnClientDataSet* d) { nClientDataSetAfterOpen(d); };
    ds->BeforeInsert = [this](TnClientDataSet* d) {
        CheckInsert();
        nClientDataSetBeforeInsert(d);
    };
    ds->AfterInsert = [this](TnClientDataSet* d) {
        for (int i = 0; i < d->FieldCount(); ++i)
            if (PegarAutoIncrementar(d->Fields(i)))
                DMAutoIncrementarCheck(d->Fields(i));
        nClientDataSetAfterInsert(d);
        ConfigurarAutoValor(this);
        ChecarConfigurarCampos();
    };
    ds->BeforeEdit = [this](TnClientDataSet* d) {
        CheckUpdate();
        nClientDataSetBeforeEdit(d);
    };
    ds->BeforePost = [this](TnClientDataSet* d) {
        ValidarDado();
        nClientDataSetBeforePost(d);
    };
    ds->AfterPost = [this](TnClientDataSet* d) { nClientDataSetAfterPost(d); };
    ds->BeforeDelete = [this](TnClientDataSet* d) {
        CheckDelete();
        nClientDataSetBeforeDelete(d);
        VerificarReferencias(d);
    };
    ds->AfterDelete = [this](TnClientDataSet* d) { nClientDataSetAfterDelete(d); };
    ds->AfterScroll = [this](TnClientDataSet* d) { nClientDataSetAfterScroll(d); };
    ds->AfterCancel = [this](TnClientDataSet* d) { nClientDataSetAfterCancel(d); };
    ds->OnCalcFields = [this](TnClientDataSet* d) { nClientDataSetCalcFields(d); };
    nDataSetProvider.OnGetTableName = [this](TnDataSetProvider* p, QString& t) { nDataSetProviderGetTableName(p, t); };
    nDataSetProvider.BeforeUpdateRecord = [this](TnDataSetProvider* p, TnClientDataSet* d, TUpdateKind k, bool& a) {
        nDataSetProviderBeforeUpdateRecord(p, d, k, a);
    };
    nDataSetProvider.AfterUpdateRecord = [this](TnDataSetProvider* p, TnClientDataSet* d, TUpdateKind k) {
        nDataSetProviderAfterUpdateRecord(p, d, k);
    };
    nDataSetProvider.OnUpdateError = [this](TnDataSetProvider* p, TnClientDataSet* d, const EDatabaseError& e, TUpdateKind k,
                                            TUpdateAction& r) { nDataSetProviderUpdateError(p, d, e, k, r); };
    nDataSetProvider.AfterApplyUpdates = [this](TnDataSetProvider* p) { nDataSetProviderAfterApplyUpdates(p); };
}

QStringList TnDMClientDataSet::NomesSelecaoUsados() const
{
    const QString nomes = m_selecaoManual.isEmpty() ? Descricao.selecao : m_selecaoManual;
    return nomes.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void TnDMClientDataSet::Abrir()
{
    CriarCampos();
    if (nClientDataSet->Active())
        nClientDataSet->Close();
    QString nomes = m_selecaoManual.isEmpty() ? PegarVerificaSelecao() : m_selecaoManual;
    // only names that are columns of the register filter it
    if (!Descricao.campos.empty()) {
        QStringList usados;
        for (const QString& n : nomes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            QString coluna = n.trimmed().toUpper();
            if (coluna.endsWith(QLatin1String("_MAIORIGUAL")) || coluna.endsWith(QLatin1String("_MENORIGUAL")))
                coluna.chop(11);
            if (DescricaoCampo(coluna))
                usados << n.trimmed();
        }
        nomes = usados.join(QLatin1Char(';'));
    }
    // the register's SELECT under the selection, as a derived table
    QHash<QString, QVariant> params;
    QString condicao = SelecaoAtual().Condicao(nomes, params);
    // a paged register reads a period in its own order on SQLite: the period's bounds are kept from
    // the planner, which would read them by a date index and sort the whole period for one page
    const bool periodo = nDataSetProvider.TamanhoPagina > 0 && !condicao.isEmpty() && nSQLDataSet.Conexao().EhSQLite()
                                    && (nomes.contains(QLatin1String("_MAIORIGUAL"), Qt::CaseInsensitive)
                                        || nomes.contains(QLatin1String("_MENORIGUAL"), Qt::CaseInsensitive));
    const QString base = Descricao.select.isEmpty() ? SelectPadrao() : Descricao.select;
    QString sql = QStringLiteral("select * from (") + base + QStringLiteral(") t_s");
    // counts and sums of a paged register: its rows in no order, the period where the planner sees it
    QString agregados;
    if (nDataSetProvider.TamanhoPagina > 0) {
        agregados = QStringLiteral("select * from (") + TnSQLDataSet::SemOrderBy(base) + QStringLiteral(") t_s");
        if (!condicao.isEmpty())
            agregados += QStringLiteral(" where ") + condicao;
    }
    if (periodo)
        condicao = QStringLiteral("(case when %1 then 1 end) = 1").arg(condicao);
    if (!condicao.isEmpty())
        sql += QStringLiteral(" where ") + condicao;
    if (!Descricao.ordem.isEmpty()) {
        QStringList colunas = Descricao.ordem.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString& c : colunas) {
            c = c.trimmed();
            Nutildb::ValidarIdentificador(c.section(QLatin1Char(' '), 0, 0));
        }
        sql += QStringLiteral(" order by ") + colunas.join(QStringLiteral(", "));
    }
    nSQLDataSet.SetCommandText(sql, agregados);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        nSQLDataSet.ParamByName(it.key()).SetValue(it.value());
    const QVariant empresa = nomes.split(QLatin1Char(';')).contains(QStringLiteral("CodigoEmpresa"), Qt::CaseInsensitive)
        ? SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")) : QVariant();
    SetEmpresaAberta(empresa.isNull() ? 0 : empresa.toInt());
    nClientDataSet->Open();
}

void TnDMClientDataSet::Fechar() { nClientDataSet->Close(); }

int TnDMClientDataSet::ApplyUpdates(int maxErrors)
{
    bool excluiu = false;
    for (nhdata::Registro* r : nClientDataSet->Delta())
        excluiu = excluiu || r->status == usDeleted;
    const int erros = nClientDataSet->ApplyUpdates(maxErrors);
    if (!Descricao.cadCons.isEmpty() && !Descricao.consulta) {
        const std::vector<TnDM*> vivas = TnDM::Instancias();
        for (TnDM* dm : vivas)
            if (dm != this && dm->ClassName().compare(Descricao.cadCons, Qt::CaseInsensitive) == 0)
                if (auto* c = dynamic_cast<TnDMClientDataSet*>(dm); c && c->nClientDataSet->Active())
                    excluiu ? c->SincroDeletar(this) : c->SincroCopiarDados(this);
    }
    return erros;
}

TnActAbrirCadastro* TnDMClientDataSet::CriarActAbrirCadastro(const QString& nome, const QString& caption,
                                                             const QString& classe, const QString& camposMestre,
                                                             const QString& camposDetalhe)
{
    if (!Form())
        CriarForm();
    auto a = std::make_unique<TnActAbrirCadastro>();
    a->Name = nome;
    a->Caption = caption;
    a->Classe = classe;
    a->CamposMestre = camposMestre;
    a->CamposDetalhe = camposDetalhe.isEmpty() ? camposMestre : camposDetalhe;
    TnActAbrirCadastro* p = a.get();
    a->OnExecute = [this, p](TnAction&) {
        const QStringList mestre = p->CamposMestre.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        const QStringList detalhe = p->CamposDetalhe.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // the selection as it was comes back afterwards
        std::vector<std::pair<QString, QVariant>> anteriores;
        for (int i = 0; i < mestre.size() && i < detalhe.size(); ++i) {
            const QString nomeSel = detalhe[i].trimmed();
            anteriores.emplace_back(nomeSel, SelecaoAtual().Existe(nomeSel) ? SelecaoAtual().Valor(nomeSel) : QVariant());
            SelecaoAtual().Add(nomeSel, nClientDataSet->FieldByName(mestre[i].trimmed())->Value());
        }
        auto restaurar = [&] {
            for (const auto& [n, v] : anteriores)
                v.isValid() ? SelecaoAtual().Add(n, v) : SelecaoAtual().Delete(n);
        };
        try {
            Nutilform::ShowFormModal(p->Classe);
        } catch (...) {
            restaurar();
            throw;
        }
        restaurar();
    };
    Form()->Acoes().Add(std::move(a));
    Form()->Notificar(nullptr);
    return p;
}

TnDMClientDataSet* TnDMClientDataSet::AbrirDetalhe(Nutilform::TnDetalhe* detalhe)
{
    if (!detalhe)
        return nullptr;
    const QString sufixo = detalhe->Sufixo.isEmpty() ? Name() : detalhe->Sufixo;
    auto* d = Nutilform::CriarDM<TnDMClientDataSet>(detalhe->Classe, this, sufixo);
    if (!d)
        throw Exception(QStringLiteral("A classe \"%1\" não é um cadastro.").arg(detalhe->Classe));
    detalhe->Instancia = d;
    if (!PodeConfigurarVisual())
        d->ConfigurarSemTela();
    d->SetImportacao(Importacao());
    if (!d->nClientDataSet->Active())
        d->Abrir();
    d->nClientDataSet->SetIndexFieldNames(detalhe->CamposDetalhe);
    d->nClientDataSet->SetMasterFields(detalhe->CamposMestre);
    d->nClientDataSet->SetMasterSource(nClientDataSet.get());
    return d;
}

void TnDMClientDataSet::Refresh()
{
    if (!m_podeRefresh || !nClientDataSet->Active())
        return;
    if (nClientDataSet->HouveAlteracoes())
        return;
    Abrir();
}

void TnDMClientDataSet::SetImportacao(bool v) { TnDM::SetImportacao(v); }

void TnDMClientDataSet::ConfigurarSemTela()
{
    TnDM::ConfigurarSemTela();
    m_ignorarLookup = true;
    m_insercaoContinua = false;
}

void TnDMClientDataSet::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    GerarActionMenu(lista, Descricao.menu, onExecute);
}

QString TnDMClientDataSet::CaptionForm() const
{
    if (!Descricao.caption.isEmpty())
        return Descricao.caption;
    return Descricao.menu.caption.isEmpty() ? TnDM::CaptionForm() : Descricao.menu.caption;
}

QString TnDMClientDataSet::EstadoForm() const
{
    switch (nClientDataSet->State()) {
    case dsInsert: return QStringLiteral("dsInsert");
    case dsEdit: return QStringLiteral("dsEdit");
    case dsBrowse: return QStringLiteral("dsBrowse");
    default: return QStringLiteral("dsInactive");
    }
}

void TnDMClientDataSet::ConfigurarCampo(TField* campo)
{
    const TnCampoCadastro* c = campo ? DescricaoCampo(campo) : nullptr;
    if (!c)
        return;
    const TnContextoDataSet ctx(nClientDataSet.get());
    // one rule text used for several properties of the field is evaluated once
    const QString* ultima = nullptr;
    bool resultado = false;
    auto avaliar = [&](const QString& regra) {
        if (!ultima || *ultima != regra) {
            resultado = AvaliarRegra(regra, ctx);
            ultima = &regra;
        }
        return resultado;
    };
    if (!c->regraHabilitado.isEmpty())
        EdEnabledField(campo->FieldName(), avaliar(c->regraHabilitado));
    if (!c->regraVisivel.isEmpty())
        EdVisibleField(campo->FieldName(), avaliar(c->regraVisivel));
    if (!c->regraRequerido.isEmpty())
        EdRequiredField(campo->FieldName(), avaliar(c->regraRequerido));
    const TDataSetState st = nClientDataSet->State();
    if (!c->regraLimpar.isEmpty() && (st == dsInsert || st == dsEdit) && !campo->IsNull()
        && TnExpressao::AvaliarBool(c->regraLimpar, ctx))
        campo->Clear();
}

void TnDMClientDataSet::ConfigurarAutoValor(TnDM*)
{
    const TnContextoDataSet ctx(nClientDataSet.get());
    for (const auto& c : Descricao.campos) {
        if (c.regraValor.isEmpty())
            continue;
        TField* f = nClientDataSet->FindField(c.nome);
        if (f && f->IsNull()) {
            const QVariant v = TnExpressao::Avaliar(c.regraValor, ctx);
            if (!v.isNull() && !(v.typeId() == QMetaType::QString && v.toString().isEmpty()))
                TnSetValorManut(f, v);
        }
    }
}

void TnDMClientDataSet::ValidarHost()
{
    TnClientDataSet* ds = nClientDataSet.get();
    const TnContextoDataSet ctx(ds);
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField* f = ds->Fields(i);
        if (f->FieldKind() != fkData)
            continue;
        const TnCampoCadastro* c = DescricaoCampo(f);
        bool requerido = f->Required;
        if (c && !c->regraRequerido.isEmpty())
            requerido = TnExpressao::AvaliarBool(c->regraRequerido, ctx);
        if (requerido && (f->IsNull() || (f->IsText() && f->AsString().trimmed().isEmpty())))
            throw EnField(f->FieldName(), Format(Woconsts::VornSCampoObrigatorio(), {f->Caption()}));
        if (c && !c->restricao.isEmpty() && !f->IsNull() && !TnExpressao::AvaliarBool(c->restricao, ctx))
            throw EnField(f->FieldName(), c->msgRestricao.isEmpty()
                                              ? Format(Woconsts::VornSValorInvalidoCampo(), {f->AsString(), f->Caption()})
                                              : c->msgRestricao);
        const bool numerado = f->IsNumeric() && (!f->AutoIncrementar.isEmpty() || (c && c->autoNumerar));
        const bool vinculado = c && !c->vinculo.Vazio();
        if ((numerado || vinculado) && !f->IsNull() && (ds->State() == dsInsert || f->Value() != f->OldValue())) {
            if (numerado && f->AsDecimal().Sign() <= 0)
                throw EnField(f->FieldName(), QStringLiteral("%1 deve ser um número positivo.").arg(f->Caption()));
            if (vinculado)
                ValidarVinculo(f, c->vinculo);
        }
        if (ds->State() == dsEdit && (f->ProviderFlags & pfInKey)) {
            const QVariant antigo = f->OldValue();
            const QVariant novo = f->Value();
            if (antigo != novo)
                throw EnField(f->FieldName(), Format(Woconsts::VornSChaveNaoAlteravel(), {f->Caption()}));
        }
    }
}

void TnDMClientDataSet::ValidarVinculo(TField* campo, const TnVinculoCampo& v)
{
    // the field lists of a link, split once: the same links are checked on every row posted
    thread_local QHash<QString, QStringList> listas;
    auto lista = [](const QString& texto) {
        auto it = listas.constFind(texto);
        if (it == listas.constEnd()) {
            if (listas.size() >= 256)
                listas.clear();
            it = listas.insert(texto, Nutildata::ListaCampos(texto));
        }
        return *it;
    };
    const QStringList campos = lista(v.campos.isEmpty() ? campo->FieldName() : v.campos);
    const QStringList colunas = v.colunas.isEmpty() ? campos : lista(v.colunas);
    const qsizetype n = std::min(campos.size(), colunas.size());
    QString chave = v.tabela;
    for (qsizetype i = 0; i < n; ++i) {
        const TField* f = nClientDataSet->FieldByName(campos[i]);
        if (f->IsNull())
            return;   // the required-field check speaks for a missing part
        chave += QLatin1Char('|') + f->AsString();
    }
    // a value found once is not looked up again
    if (m_vinculosEncontrados.contains(chave))
        return;
    QStringList condicoes;
    QVariantMap valores;
    for (qsizetype i = 0; i < n; ++i) {
        Nutildb::ValidarIdentificador(colunas[i]);
        condicoes << colunas[i] + QStringLiteral(" = :v%1").arg(i);
        valores.insert(QStringLiteral("v%1").arg(i), nClientDataSet->FieldByName(campos[i])->Value());
    }
    Nutildb::ValidarIdentificador(v.tabela);
    // a table not installed registers nothing
    const bool existe = Nutildb::ExisteTabela(ConexaoHost(), v.tabela)
        && ConexaoHost()
               .ExecuteQuery(QStringLiteral("select 1 from %1 where %2").arg(v.tabela, condicoes.join(QStringLiteral(" and "))),
                             valores)
               ->Next();
    if (!existe)
        throw EnField(campo->FieldName(),
                      QStringLiteral("Não existe %1 com o código %2.").arg(v.caption.isEmpty() ? campo->Caption() : v.caption,
                                                                           campo->AsString()));
    m_vinculosEncontrados.insert(chave);
}

void TnDMClientDataSet::ValidarDado() { ValidarHost(); }

bool TnDMClientDataSet::PegarAutoIncrementar(TField* campo)
{
    if (Importacao() || !campo)
        return false;
    const TnCampoCadastro* c = DescricaoCampo(campo);
    return !campo->AutoIncrementar.isEmpty() || (c && c->autoNumerar);
}

void TnDMClientDataSet::DMAutoIncrementarCheck(TField* campo)
{
    if (Importacao() || !campo || !campo->IsNull())
        return;
    TnClientDataSet* ds = nClientDataSet.get();
    if (!campo->AutoIncrementar.isEmpty()) {
        bool faltaValor = false;
        const QString nome = Nutilsequence::ExpandirNomeSequence(campo->AutoIncrementar, [&](const QString& n) {
            TField* f = ds->FindField(n);
            const QVariant v = f ? f->Value() : QVariant();
            if (v.isNull() || v.toString().trimmed().isEmpty())
                faltaValor = true;
            return v;
        });
        if (faltaValor)
            return;
        campo->SetValue(Nutilsequence::PegarProximaSequence(nome));
        return;
    }
    // next free number within the other key fields of the row
    QStringList partes;
    QVariantMap params;
    for (const QString& k : ChavePrimaria().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (k.compare(campo->FieldName(), Qt::CaseInsensitive) == 0)
            continue;
        TField* f = ds->FindField(k);
        if (!f)
            continue;
        if (f->IsNull())
            return;
        Nutildb::ValidarIdentificador(f->FieldName());
        partes << f->FieldName() + QStringLiteral(" = :p") + f->FieldName();
        params.insert(QStringLiteral("p") + f->FieldName(), f->Value());
    }
    campo->SetValue(PegarProximoCodigo(Descricao.tabela, campo->FieldName(), partes.join(QStringLiteral(" and ")), 1,
                                                std::nullopt, 1, params));
}

void TnDMClientDataSet::nClientDataSetBeforeDelete(TnClientDataSet*)
{
    if (Interativo()
        && nMessageDlg(Woconsts::VornSConfirmaExclusao(), TnTipoDlg::Confirmacao,
                       {QStringLiteral("Sim"), QStringLiteral("Não")}, 1) != 0)
        Abort();
}

void TnDMClientDataSet::VerificarReferencias(TnClientDataSet* ds)
{
    // after the register's own checks, whose messages come first; a register without a table
    // (a process's work list) has nothing to check
    QString tabela;
    try {
        tabela = nDataSetProvider.Tabela(*ds);
    } catch (const Exception&) {
        return;
    }
    Nutilreferencia::VerificarExclusao(ConexaoHost(), tabela, [ds](const QString& coluna) {
        const TField* f = ds->FindField(coluna);
        return f ? f->Value() : QVariant();
    });
}

void TnDMClientDataSet::ChecarConfigurarCampo(const QString& campo)
{
    if (TField* f = nClientDataSet->FindField(campo))
        ConfigurarCampo(f);
}

bool TnDMClientDataSet::AvaliarRegra(const QString& regra, const ITnContextoExpressao& ctx)
{
    if (!m_regrasDaPassada)
        return TnExpressao::AvaliarBool(regra, ctx);
    // in a pass over the fields a rule answers the same while the row's values stay as they were
    const TMarcaValores marca = nClientDataSet->MarcaValores();
    for (const TnRegraAvaliada& a : *m_regrasDaPassada)
        if (a.marca == marca && a.texto == regra)
            return a.resultado;
    const bool resultado = TnExpressao::AvaliarBool(regra, ctx);
    if (nClientDataSet->MarcaValores() == marca)
        m_regrasDaPassada->push_back({regra, marca, resultado});
    return resultado;
}

void TnDMClientDataSet::ChecarConfigurarCampos()
{
    std::vector<TnRegraAvaliada> regras;
    struct Passada
    {
        std::vector<TnRegraAvaliada>*& atual;
        std::vector<TnRegraAvaliada>* anterior;
        ~Passada() { atual = anterior; }
    } passada{m_regrasDaPassada, m_regrasDaPassada};
    m_regrasDaPassada = &regras;
    for (int i = 0; i < nClientDataSet->FieldCount(); ++i)
        ConfigurarCampo(nClientDataSet->Fields(i));
}

void TnDMClientDataSet::EdEnabledField(const QString& campo, bool habilitado)
{
    if (TField* f = nClientDataSet->FindField(campo))
        f->Enabled = habilitado;
    if (Form())
        Form()->SetCampoHabilitado(campo, habilitado);
}

void TnDMClientDataSet::EdRequiredField(const QString& campo, bool requerido)
{
    if (TField* f = nClientDataSet->FindField(campo))
        f->Required = requerido;
    if (Form())
        Form()->SetCampoRequerido(campo, requerido);
}

void TnDMClientDataSet::EdVisibleField(const QString& campo, bool visivel)
{
    if (TField* f = nClientDataSet->FindField(campo))
        f->Visible = visivel;
    if (Form())
        Form()->SetCampoVisivel(campo, visivel);
}

void TnDMClientDataSet::EdClearField(const QString& campo)
{
    TField* f = nClientDataSet->FindField(campo);
    const TDataSetState st = nClientDataSet->State();
    if (f && (st == dsInsert || st == dsEdit))
        f->Clear();
}

void TnDMClientDataSet::TnSetValorManut(TField* campo, const QVariant& valor)
{
    const bool antes = m_valorManut;
    m_valorManut = true;
    try {
        campo->SetValue(valor);
    } catch (...) {
        m_valorManut = antes;
        throw;
    }
    m_valorManut = antes;
}

void TnDMClientDataSet::MontarForm(Nutilform::TnForm* form)
{
    using namespace Nutilform;
    form->SetTipoForm(Descricao.tipoForm);
    form->SetColunasEdicao(Descricao.colunasEdicao);
    TnClientDataSet* ds = nClientDataSet.get();
    form->AddAcao(QStringLiteral("actDataSetInsert"), QStringLiteral("Incluir"), [this](TnAction&) { IniciarInsercao(this); });
    form->AddAcao(QStringLiteral("actDataSetEdit"), QStringLiteral("Alterar"), [ds](TnAction&) { ds->Edit(); });
    form->AddAcao(QStringLiteral("actDataSetDelete"), QStringLiteral("Excluir"), [this, ds](TnAction&) {
        ds->Delete();
        ApplyUpdates(0);
    });
    form->AddAcao(QStringLiteral("actDataSetPost"), QStringLiteral("Gravar"), [this](TnAction&) { GravarInsercao(this); });
    form->AddAcao(QStringLiteral("actDataSetCancel"), QStringLiteral("Cancelar"), [this](TnAction&) { CancelarInsercao(this); });
    form->AddAcao(QStringLiteral("actDataSetRefresh"), QStringLiteral("Atualizar"), [this](TnAction&) { Refresh(); });
    for (const auto& c : Descricao.campos) {
        if (!c.pagina.isEmpty())
            form->SetCampoPagina(c.nome, c.pagina);
        form->SetCampoVisivel(c.nome, c.visivel);
        form->SetCampoRequerido(c.nome, c.requerido);
        form->SetCampoHabilitado(c.nome, !c.somenteLeitura);
    }
    ConfigurarTabela(this);
    ChecarConfigurarCampos();
}
